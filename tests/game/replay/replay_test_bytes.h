// Replays as bytes for the tests: a small one holding every kind of record, and a CRC made right
// again after a test changed bytes inside.
#pragma once

#include <cstdint>
#include <vector>

#include "game/replay/replay_writer.h"

namespace quintara::testing {

inline void Resign(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t crc = ReplayCrc(std::span(bytes).first(bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

inline ReplaySetup SmallSetup(float fixedStep) {
  return {.gameVersion = "1.2.3",
          .seed = 0xFFFFFFFFFFFFFFF1ULL,
          .startUtcMicroseconds = 1'798'113'600'123'456,
          .utcOffsetSeconds = -5 * 3600,
          .fixedStep = fixedStep,
          .settings = {{"scene", "Main"}, {"bot", nullptr}},
          .store = {{"GEMS", 250}, {"NAME", std::string("ünï")}}};
}

// Every kind of record, on a run of 3 frames not on a fixed step.
inline std::vector<std::uint8_t> SmallReplay() {
  ReplayWriter writer(SmallSetup(0.0f));
  writer.AddAnswer(0, 0, "getVideoFlag", true);
  writer.AddStep(0.0f);
  writer.Add(1, ScreenEvent{.width = 405, .height = 720});
  writer.Add(1, PointerEvent{.down = true, .held = true, .moved = true, .position = {202.5f, -0.0f}});
  writer.Add(1, "(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":1}");
  writer.Add(1, "(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":0}");
  writer.Add(1, PauseEvent{.paused = true});
  writer.Add(1, PauseEvent{.paused = false});
  writer.AddStep(17.0f / 2048.0f);
  writer.Add(2, PointerEvent{.held = false, .up = true});
  writer.Add(2, KeysEvent{.held = 0b01001, .up = 0b00010});
  writer.Add(2, DateJumpEvent{.microseconds = -7'200'000'000});
  writer.AddAnswer(2, 5, "readText", std::string_view("some text"));
  writer.AddStep(1.0f / 60.0f);
  writer.Add(ReplayChecksum{.frame = 2, .parts = {1, 2, 3, 4, 0xFFFFFFFFu}});
  return writer.Finish(ReplayChecksum{.frame = 3, .parts = {5, 6, 7, 8, 9}});
}

}  // namespace quintara::testing
