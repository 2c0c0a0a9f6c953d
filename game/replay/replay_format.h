// What a replay holds: how its run was set up, and everything that reached the game from outside,
// frame by frame, with the game state's checksums to tell whether a replay still plays the same.
// The bytes on disk are docs/replays.md's; replay_writer.h writes them and replay_reader.h reads them.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/store/store_file.h"
#include "game/core/state_hash.h"

namespace quintara {

// The file starts with these bytes, then the format's version.
inline constexpr std::string_view REPLAY_MAGIC = "QUINTARA REPLAY\n";
inline constexpr std::uint32_t REPLAY_FORMAT_VERSION = 1;
// Bigger files are refused unread, and a recording that would grow past this stops: a day of
// play in a window is a few megabytes.
inline constexpr std::size_t MAX_REPLAY_BYTES = 32u << 20;
// The setup's text and any one text in an event (an SDK answer) are at most this long.
inline constexpr std::size_t MAX_REPLAY_TEXT = 1u << 20;
// Unfixed steps are whole ticks of this many a second (a clock read that way: step_clock.h), so
// each is a small number; a step of another length is kept as its float.
inline constexpr double REPLAY_TICKS_PER_SECOND = 2048.0;

// How the run was set up: everything that decides its play besides its events.
struct ReplaySetup {
  std::string gameVersion;
  std::uint64_t seed = 0;
  std::int64_t startUtcMicroseconds = 0;               // the date the run started on
  std::int64_t utcOffsetSeconds = 0;                   // the local zone's, for the whole run
  float fixedStep = 0.0f;                              // > 0: every frame's real step; 0: steps are recorded
  nlohmann::json settings = nlohmann::json::object();  // the app's settings that change play
  std::vector<std::pair<std::string, engine::StoredValue>> store;  // the store's values as the run began, by key
};

// The primary pointer in a frame in which it went down, came up, changed its held state, or moved
// while pressed: the only frames its position is read in.
struct PointerEvent {
  bool down = false;
  bool held = false;
  bool up = false;
  bool moved = false;  // `position` is new
  engine::Vec2 position{0.0f};
};
// The keys in a frame in which one was pressed or released; bit i is engine::Key i.
struct KeysEvent {
  std::uint32_t held = 0;
  std::uint32_t up = 0;
};
// The app sent to the background or brought back, after the event's frame.
struct PauseEvent {
  bool paused = false;
};
// The screen's size in pixels from the event's frame on.
struct ScreenEvent {
  int width = 0;
  int height = 0;
};
// A message delivered in the event's frame (the SDK's answers, from whatever thread sent them).
struct MessageEvent {
  std::string objectName;
  std::string methodName;
  std::string text;
};
// A query of the SDK's (`index`: the run's how-many-th, from 0) answered unlike the last query of
// the same method; the first answer of a method is compared with false or the empty text.
struct AnswerEvent {
  std::uint64_t index = 0;
  std::string method;
  std::variant<bool, std::string> answer;
};
// The run's date moved on by this much beyond its real time (it follows the system's date).
struct DateJumpEvent {
  std::int64_t microseconds = 0;
};

using ReplayEventData =
    std::variant<PointerEvent, KeysEvent, PauseEvent, ScreenEvent, MessageEvent, AnswerEvent, DateJumpEvent>;

struct ReplayEvent {
  std::uint64_t frame = 0;  // the frame it reaches the game in (see each kind)
  ReplayEventData data;
};

// The state's parts after a frame, each folded to 32 bits.
struct ReplayChecksum {
  std::uint64_t frame = 0;
  std::array<std::uint32_t, 5> parts{};  // time, score, gems, ball, path

  static constexpr std::array<const char*, 5> PART_NAMES = {"time", "score", "gems", "ball", "path"};
  static ReplayChecksum Of(std::uint64_t frame, const StateHashParts& state);
};

struct Replay {
  ReplaySetup setup;
  std::vector<ReplayEvent> events;        // in frame order
  std::vector<float> steps;               // unfixed runs: frame i + 1's real step
  std::vector<ReplayChecksum> checksums;  // after their frames, in frame order
  std::uint64_t frames = 0;               // frames the run played
  ReplayChecksum last;                    // as the run ended, after the pauses that followed its last frame
};

// The records after the setup, each a tag byte, then (but for Steps) the frames since the last
// record's as a number.
enum class ReplayRecord : std::uint8_t {
  Pointer = 1,
  Keys,
  Pause,
  Screen,
  Message,
  FlagAnswer,
  TextAnswer,
  DateJump,
  Checksum,
  Steps,  // the steps of frames from the one it names on, so not in frame order with the others
  End,    // the frames played, the checksum of the state the run ended in, then the file's CRC-32
};
// Bits of a pointer record's flags.
inline constexpr std::uint8_t POINTER_DOWN = 1, POINTER_HELD = 2, POINTER_UP = 4, POINTER_MOVED = 8;
// Bits of a message record's first byte: which of its texts are the last message's (an SDK that
// answers the same way again and again costs a byte a message).
inline constexpr std::uint8_t SAME_OBJECT = 1, SAME_METHOD = 2, SAME_TEXT = 4;
// A step's number in a Steps record: twice its ticks, or this, followed by its float's bits.
inline constexpr std::uint64_t STEP_AS_FLOAT = 1;

// CRC-32 (the polynomial of zip and PNG), which the file ends with.
std::uint32_t ReplayCrc(std::span<const std::uint8_t> bytes);

// Key bits of an input state, and back.
std::uint32_t KeyBits(const std::array<bool, static_cast<size_t>(engine::Key::Count)>& keys);
void SetKeys(std::array<bool, static_cast<size_t>(engine::Key::Count)>& keys, std::uint32_t bits);

}  // namespace quintara
