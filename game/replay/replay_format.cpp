// The replay's checksums, key bits and CRC.
#include "game/replay/replay_format.h"

namespace quintara {
namespace {

// Reduces hashes, file bytes and key states to 32-bit values. Fold xors the halves of a 64-bit
// hash, so both count in the checksum that Of builds. The CRC runs byte by byte over a table made
// at compile time.
std::uint32_t Fold(std::uint64_t hash) { return static_cast<std::uint32_t>(hash ^ (hash >> 32)); }

constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Bits leave at the low end, hence the right shifts here and the low-byte index in ReplayCrc.
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

}  // namespace

ReplayChecksum ReplayChecksum::Of(std::uint64_t frame, const StateHashParts& state) {
  return {.frame = frame,
          .parts = {Fold(state.time), Fold(state.score), Fold(state.gems), Fold(state.ball), Fold(state.path)}};
}

std::uint32_t ReplayCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = CRC_TABLE[(c ^ b) & 0xFFu] ^ (c >> 8);
  // Empty input gives 0, as the two inversions cancel.
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t KeyBits(const std::array<bool, static_cast<size_t>(engine::Key::Count)>& keys) {
  std::uint32_t bits = 0;
  // Works for at most 32 keys, since a wider shift is undefined.
  for (size_t i = 0; i < keys.size(); ++i) bits |= keys[i] ? 1u << i : 0u;
  return bits;
}

void SetKeys(std::array<bool, static_cast<size_t>(engine::Key::Count)>& keys, std::uint32_t bits) {
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = (bits & (1u << i)) != 0;
}

}  // namespace quintara
