// The last replays a data folder keeps (in its "replays" folder), so a player's last fall can go
// with a report: at most KEPT of them and MAX_BYTES together, the oldest going first, but never
// the one just kept (the only one, when it is bigger than that by itself).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace quintara {

class ReplayShelf {
 public:
  static constexpr std::size_t KEPT = 10;
  static constexpr std::uintmax_t MAX_BYTES = 16u << 20;
  static constexpr const char* EXTENSION = ".replay";

  // The shelf of the data folder `dataFolder` (made when a replay is first kept).
  explicit ReplayShelf(const std::filesystem::path& dataFolder) : folder_(dataFolder / "replays") {}

  // Writes the replay of a run that started at that date (UTC) with that seed, named by both so
  // the names sort oldest first, then makes room. The file's path, or empty (logged) when it
  // could not be written.
  std::string Keep(std::span<const std::uint8_t> replay, std::int64_t startUtcMicroseconds, std::uint64_t seed);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // Removes the oldest replays beyond KEPT or MAX_BYTES, never the one just kept.
  void MakeRoom(const std::filesystem::path& kept);

  std::filesystem::path folder_;
};

}  // namespace quintara
