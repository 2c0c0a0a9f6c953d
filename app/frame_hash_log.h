// --frame-hashes: a line a frame with the frame's number and the game state's fingerprint, for
// comparing two runs (before and after a change, or on two processors) frame by frame.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/world.h"

namespace quintara::app {

class FrameHashLog {
 public:
  // Writes nothing when `path` is empty; the path was checked before the run.
  explicit FrameHashLog(const std::string& path);
  ~FrameHashLog();
  FrameHashLog(const FrameHashLog&) = delete;
  FrameHashLog& operator=(const FrameHashLog&) = delete;

  // After each step.
  void AfterStep(engine::World& world);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace quintara::app
