// Writes a replay as its run plays: the setup first, then each record as it comes. Adding a record
// only appends to a buffer that grows by doubling, so recording costs a frame next to nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/replay/replay_format.h"

namespace quintara {

class ReplayWriter {
 public:
  explicit ReplayWriter(const ReplaySetup& setup);

  // Each with the world's frame count as it happened, which never goes back: an event in a frame
  // has that frame's number, a pause the number of the frame it came after.
  void Add(std::uint64_t frame, const PointerEvent& event);
  void Add(std::uint64_t frame, const KeysEvent& event);
  void Add(std::uint64_t frame, const PauseEvent& event);
  void Add(std::uint64_t frame, const ScreenEvent& event);
  void Add(std::uint64_t frame, std::string_view objectName, std::string_view methodName, std::string_view text);
  void AddAnswer(std::uint64_t frame, std::uint64_t index, std::string_view method, bool answer);
  void AddAnswer(std::uint64_t frame, std::uint64_t index, std::string_view method, std::string_view answer);
  void Add(std::uint64_t frame, const DateJumpEvent& event);
  void Add(const ReplayChecksum& checksum);
  // The real step of the next frame (the first is frame 1), for runs not on a fixed step.
  void AddStep(float step);

  // The whole file, ended with the count of frames played and the state's checksum as the run
  // ended; empty when it outgrew MAX_REPLAY_BYTES.
  std::vector<std::uint8_t> Finish(const ReplayChecksum& last);
  // True once a record would have taken the file past MAX_REPLAY_BYTES: it keeps no more.
  bool Overflowed() const { return overflowed_; }
  std::size_t Size() const { return bytes_.size() + steps_.size(); }

 private:
  // Steps wait in their own buffer until this many make one record.
  static constexpr std::size_t STEPS_PER_RECORD = 64;

  void Record(ReplayRecord tag, std::uint64_t frame);
  void Number(std::uint64_t value) { Number(bytes_, value); }
  static void Number(std::vector<std::uint8_t>& out, std::uint64_t value);
  void Text(std::string_view text);
  void Word(std::uint32_t value);
  void FlushSteps();
  bool Room();

  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> steps_;  // encoded steps not yet in a record
  std::size_t pendingSteps_ = 0;
  std::uint64_t stepsFrom_ = 1;  // the frame of the first pending step
  std::uint64_t lastFrame_ = 0;  // of the last record but the steps'
  MessageEvent lastMessage_;     // the texts a message may repeat: empty before the first
  bool overflowed_ = false;
};

// Writes a finished replay to `path` through a file beside it, so the file is whole or absent;
// false with `error` in words when it cannot.
bool WriteReplayFile(const std::filesystem::path& path, std::span<const std::uint8_t> replay, std::string& error);

}  // namespace quintara
