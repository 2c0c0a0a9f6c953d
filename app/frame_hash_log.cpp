// The per-frame fingerprints, written through stdio's buffer so a frame costs one formatted line.
#include "app/frame_hash_log.h"

#include <cinttypes>

#include "engine/core/log.h"
#include "game/core/state_hash.h"

namespace quintara::app {

FrameHashLog::FrameHashLog(const std::string& path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) engine::log::Error("--frame-hashes: cannot write {}; no fingerprints are kept", path);
}

FrameHashLog::~FrameHashLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void FrameHashLog::AfterStep(engine::World& world) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%" PRIu64 " %016" PRIx64 "\n", world.GetTime().frameCount, StateHash(world));
}

}  // namespace quintara::app
