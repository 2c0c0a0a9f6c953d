// Writing a kept replay and removing the oldest.
#include "game/replay/replay_shelf.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "game/replay/replay_writer.h"

namespace quintara {

std::string ReplayShelf::Keep(std::span<const std::uint8_t> replay, std::int64_t startUtcMicroseconds,
                              std::uint64_t seed) {
  std::error_code code;
  std::filesystem::create_directories(folder_, code);
  if (code) {
    engine::log::Error("replay: cannot make the folder {}: {}; the run's replay is not kept", folder_.string(),
                       code.message());
    return {};
  }
  const std::chrono::sys_time<std::chrono::seconds> start{std::chrono::seconds(startUtcMicroseconds / 1000000)};
  const std::string stem =
      fmt::format("{:%Y%m%d-%H%M%S}{:03}-seed{}", start, startUtcMicroseconds / 1000 % 1000, seed);
  std::filesystem::path path = folder_ / (stem + EXTENSION);
  for (int n = 2; std::filesystem::exists(path, code); ++n) path = folder_ / fmt::format("{}-{}{}", stem, n, EXTENSION);
  std::string error;
  if (!WriteReplayFile(path, replay, error)) {
    engine::log::Error("replay: {}; the run's replay is not kept", error);
    return {};
  }
  MakeRoom();
  return path.string();
}

void ReplayShelf::MakeRoom() {
  struct Kept {
    std::filesystem::path path;
    std::uintmax_t bytes;
  };
  std::vector<Kept> kept;
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
    if (entry.path().extension() != EXTENSION || !entry.is_regular_file(code)) continue;
    kept.push_back({entry.path(), entry.file_size(code)});
  }
  // Names start with the date, so they sort oldest first.
  std::ranges::sort(kept, {}, [](const Kept& k) { return k.path.filename().string(); });
  std::uintmax_t total = 0;
  for (const Kept& k : kept) total += k.bytes;
  for (size_t i = 0; i + 1 < kept.size() && (kept.size() - i > KEPT || total > MAX_BYTES); ++i) {
    if (!std::filesystem::remove(kept[i].path, code) && code) {
      engine::log::Error("replay: cannot remove the old replay {}: {}", kept[i].path.string(), code.message());
      continue;
    }
    total -= kept[i].bytes;
  }
}

}  // namespace quintara
