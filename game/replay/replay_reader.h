// Reads a replay back, refusing anything it cannot play exactly: another format's file, another
// version of ours, bytes damaged or cut short, a file too big, or records that contradict each
// other. Never trusts a number in the file to size anything before the bytes behind it are there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/replay/replay_format.h"

namespace quintara {

// The replay, or nothing with `error` saying why in words.
std::optional<Replay> ReadReplay(std::span<const std::uint8_t> bytes, std::string& error);
// The same from a file, whose size is checked before a byte of it is read.
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error);

}  // namespace quintara
