// Fuzz target: arbitrary bytes as a replay file, as they are and again with a CRC that agrees
// with them, so the setup and the records behind the CRC are read too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/replay/replay_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  (void)quintara::ReadReplay({data, size}, error);
  if (size < 4) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  const std::uint32_t crc = quintara::ReplayCrc(std::span(bytes).first(size - 4));
  for (int i = 0; i < 4; ++i) bytes[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  (void)quintara::ReadReplay(bytes, error);
  return 0;
}
