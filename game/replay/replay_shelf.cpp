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

// Returns the path written, or an empty string after logging why not. Old replays are removed only
// once the new one is written, so a failed write costs none of them.
std::string ReplayShelf::Keep(std::span<const std::uint8_t> replay, std::int64_t startUtcMicroseconds,
                              std::uint64_t seed) {
  std::error_code code;
  std::filesystem::create_directories(folder_, code);
  // The code is tested, not the return value, which is false for a folder that already exists.
  if (code) {
    engine::log::Error("replay: cannot make the folder {}: {}; the run's replay is not kept", folder_.string(),
                       code.message());
    return {};
  }
  const std::chrono::sys_time<std::chrono::seconds> start{std::chrono::seconds(startUtcMicroseconds / 1000000)};
  // The name is in UTC, with milliseconds after the seconds: a start of 1700000000123456 and seed
  // 7 give 20231114-221320123-seed7. The fixed widths make the order of names the order of dates,
  // which MakeRoom sorts by.
  const std::string stem = fmt::format("{:%Y%m%d-%H%M%S}{:03}-seed{}", start, startUtcMicroseconds / 1000 % 1000, seed);
  std::filesystem::path path = folder_ / (stem + EXTENSION);
  // A second replay of the same start and seed sorts after the first.
  for (int n = 2; std::filesystem::exists(path, code); ++n) path = folder_ / fmt::format("{}_{}{}", stem, n, EXTENSION);
  std::string error;
  if (!WriteReplayFile(path, replay, error)) {
    engine::log::Error("replay: {}; the run's replay is not kept", error);
    return {};
  }
  MakeRoom(path);
  return path.string();
}

// The new replay counts towards both limits but is never removed, even if it is over MAX_BYTES
// alone.
void ReplayShelf::MakeRoom(const std::filesystem::path& kept) {
  struct Kept {
    std::filesystem::path path;
    std::uintmax_t bytes;
  };
  std::vector<Kept> others;
  std::error_code code;
  std::uintmax_t total = std::filesystem::file_size(kept, code);
  for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
    // Files with another extension are neither counted nor removed.
    if (entry.path().extension() != EXTENSION || !entry.is_regular_file(code) || entry.path() == kept) continue;
    others.push_back({entry.path(), entry.file_size(code)});
    total += others.back().bytes;
  }
  // Names start with the date, so they sort oldest first.
  std::ranges::sort(others, {}, [](const Kept& k) { return k.path.filename().string(); });
  // One more for the new replay, which is not in the list.
  size_t count = others.size() + 1;
  for (const Kept& old : others) {
    // Both limits must hold before it stops, so a few big replays can push out old ones while the
    // count is still low.
    if (count <= KEPT && total <= MAX_BYTES) break;
    if (!std::filesystem::remove(old.path, code)) {
      engine::log::Error("replay: cannot remove the old replay {}: {}", old.path.string(), code.message());
      // One that cannot be removed stays in the count and the total, so the next oldest goes in
      // its place.
      continue;
    }
    total -= old.bytes;
    --count;
  }
}

}  // namespace quintara
