// A replay's bytes: what is written is read back to the bit, and a file that cannot be played as
// recorded is refused with its reason, whatever is wrong with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/replay/replay_reader.h"
#include "tests/game/replay/replay_test_bytes.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using testing::Resign;
using testing::SmallReplay;
using testing::SmallSetup;

// Compares the parsed replay with the values SmallReplay is known to hold. The setup is built with
// a fixed step of 0, the kind of run that stores a step for each frame.
TEST(ReplayFile, WhatIsWrittenIsReadBackToTheBit) {
  std::string error;
  const std::optional<Replay> replay = ReadReplay(SmallReplay(), error);
  ASSERT_TRUE(replay) << error;
  const ReplaySetup& setup = replay->setup;
  const ReplaySetup written = SmallSetup(0.0f);
  EXPECT_EQ(setup.gameVersion, written.gameVersion);
  EXPECT_EQ(setup.seed, written.seed);
  EXPECT_EQ(setup.startUtcMicroseconds, written.startUtcMicroseconds);
  EXPECT_EQ(setup.utcOffsetSeconds, written.utcOffsetSeconds);
  EXPECT_EQ(setup.settings, written.settings);
  EXPECT_EQ(setup.store, written.store);

  // The size must hold before the events are indexed up to e[10]. Each std::get below also checks
  // the record's kind and place, since it throws when the variant holds another type.
  ASSERT_EQ(replay->events.size(), 11u);
  const auto& e = replay->events;
  EXPECT_EQ(std::get<AnswerEvent>(e[0].data).method, "getVideoFlag");
  EXPECT_EQ(std::get<ScreenEvent>(e[1].data).height, 720);
  const auto& press = std::get<PointerEvent>(e[2].data);
  EXPECT_TRUE(press.down && press.held && !press.up && press.moved);
  EXPECT_EQ(press.position.x, 202.5f);
  EXPECT_TRUE(std::signbit(press.position.y)) << "a float's bits, its sign of zero too";
  // The second message repeats two texts of the first, and is still whole.
  const auto& second = std::get<MessageEvent>(e[4].data);
  EXPECT_EQ(second.objectName, "(zqssdk_callback)");
  EXPECT_EQ(second.methodName, "OnPlayVideoSuc");
  EXPECT_EQ(second.text, "{\"videoResult\":0}");
  EXPECT_TRUE(std::get<PauseEvent>(e[5].data).paused);
  EXPECT_EQ(e[5].frame, 1u) << "a pause is numbered by the frame it came after";
  EXPECT_EQ(std::get<KeysEvent>(e[8].data).held, 0b01001u);
  // Minus two hours in microseconds: the value is negative and too large for 32 bits, so both the
  // sign and the full width must survive.
  EXPECT_EQ(std::get<DateJumpEvent>(e[9].data).microseconds, -7'200'000'000);
  EXPECT_EQ(std::get<std::string>(std::get<AnswerEvent>(e[10].data).answer), "some text");
  EXPECT_EQ(e[10].frame, 2u);

  // Compared with exact equality on purpose. 17/2048 is exact in a float while 1/60 is not, so any
  // rounding on the way to the file and back would show in one of them.
  EXPECT_EQ(replay->steps, (std::vector<float>{0.0f, 17.0f / 2048.0f, 1.0f / 60.0f}))
      << "whole ticks and any other float alike";
  ASSERT_EQ(replay->checksums.size(), 1u);
  // All 32 bits are set, so a checksum part that lost its high bits would not compare equal. The
  // checksum given at the end is not in this list; it is read into replay->last.
  EXPECT_EQ(replay->checksums[0].parts[4], 0xFFFFFFFFu);
  EXPECT_EQ(replay->frames, 3u);
  EXPECT_EQ(replay->last.parts[0], 5u);
}

// One refused input. `reason` is only a part of the expected message, so a case can leave out the
// wording around it.
struct Refused {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};

// Uses EXPECT rather than ASSERT, so one failing case does not hide the rest; the trace names the
// case that failed.
void ExpectRefused(std::span<const Refused> cases) {
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReadReplay(c.bytes, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Where the first record begins: after the magic, the version and the setup's text.
size_t RecordsStart(const std::vector<std::uint8_t>& bytes) {
  // Expects bytes made by ReplayWriter, as it trusts the length it finds. The 1 is the version
  // byte after the magic.
  size_t at = REPLAY_MAGIC.size() + 1;
  size_t length = 0;
  // The length is stored seven bits to a byte, lowest first, with the high bit set while more
  // follow. For 300 the bytes are 0xAC 0x02: 0x2C gives 44, then 2 << 7 adds 256. `at` ends on the
  // first byte of the setup's text.
  for (int shift = 0;; shift += 7) {
    length |= static_cast<size_t>(bytes[at] & 0x7F) << shift;
    if ((bytes[at++] & 0x80) == 0) break;
  }
  return at + length;
}

// Bytes that are damaged, cut, of another version or not a replay at all.
TEST(ReplayFile, ADamagedOrForeignFileIsRefusedWithItsReason) {
  const std::vector<std::uint8_t> good = SmallReplay();
  std::vector<std::uint8_t> noise(good.size());
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> newer = good;
  // Not signed again, yet the version is the expected reason: the reader has to look at the
  // version before the CRC, or a newer file would be reported as damaged.
  newer[REPLAY_MAGIC.size()] = 2;
  std::vector<std::uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::vector<std::uint8_t> longer = good;
  // The extra byte goes in front of the four CRC bytes at the end, and Resign makes the CRC fit
  // the new content. Without that the file would be refused as damaged and the check for leftover
  // bytes would not be reached.
  longer.insert(longer.end() - 4, 0);
  Resign(longer);
  const std::vector<std::uint8_t> empty;

  const Refused cases[] = {
      {"random bytes", noise, "it is not a replay"},
      {"empty", empty, "it is not a replay"},
      {"another version", newer, "format version 2; this game reads version 1"},
      {"a byte changed", flipped, "damaged or cut short"},
      {"cut in its records", {good.begin(), good.end() - 9}, "damaged or cut short"},
      {"cut after the magic", {good.begin(), good.begin() + REPLAY_MAGIC.size()}, "cut short"},
      {"bytes after its end", longer, "bytes after its end"},
  };
  ExpectRefused(cases);
  // Tries each proper prefix, from no bytes to all but the last. Only the refusal is checked,
  // because the reason depends on where the cut falls.
  for (size_t size = 0; size < good.size(); ++size) {
    std::string error;
    EXPECT_FALSE(ReadReplay(std::span(good).first(size), error)) << "cut to " << size << " bytes";
  }
}

// Records whose CRC is right but which cannot have come from a run.
TEST(ReplayFile, RecordsThatContradictEachOtherAreRefused) {
  // Builds a correctly signed replay of three frames on a fixed step, with the records `write`
  // adds. The cases below lean on that 3: a pause after frame 2 leaves frame 3 to be played while
  // paused, and keys at frame 4 come after the end.
  const auto fixed = [](auto&& write) {
    ReplayWriter writer(SmallSetup(1.0f / 60.0f));
    write(writer);
    return writer.Finish(ReplayChecksum{.frame = 3});
  };
  // With no fixed step the reader expects one stored step for each frame, so the frame count is
  // the caller's choice: one step for 2 frames must fail.
  const auto unfixed = [](auto&& write, std::uint64_t frames) {
    ReplayWriter writer(SmallSetup(0.0f));
    write(writer);
    return writer.Finish(ReplayChecksum{.frame = frames});
  };
  std::vector<std::uint8_t> unknownTag = fixed([](ReplayWriter&) {});
  // No records were added, so this overwrites the tag of what the writer puts there itself. The
  // new CRC makes the tag the only thing wrong.
  unknownTag[RecordsStart(unknownTag)] = 0x7F;
  Resign(unknownTag);
  std::vector<std::uint8_t> badSetup = fixed([](ReplayWriter&) {});
  *std::find(badSetup.begin() + REPLAY_MAGIC.size(), badSetup.end(), '{') = '[';  // the setup opens no object
  Resign(badSetup);

  const Refused cases[] = {
      {"an unknown record", unknownTag, "unknown kind"},
      {"a setup that is no object", badSetup, "setup is not a JSON object"},
      {"frames played while paused", fixed([](ReplayWriter& w) {
         w.Add(1, PauseEvent{.paused = true});
         w.Add(2, KeysEvent{});
       }),
       "frames played while paused"},
      {"a resume while running", fixed([](ReplayWriter& w) { w.Add(1, PauseEvent{.paused = false}); }),
       "a resume while running"},
      {"paused before the end", fixed([](ReplayWriter& w) { w.Add(2, PauseEvent{.paused = true}); }),
       "a pause over frames played"},
      {"input before the first frame", fixed([](ReplayWriter& w) { w.Add(0, KeysEvent{}); }), "before the first frame"},
      {"a record after the last frame", fixed([](ReplayWriter& w) { w.Add(4, KeysEvent{}); }),
       "ends before its last record"},
      {"a screen of no pixels", fixed([](ReplayWriter& w) { w.Add(1, ScreenEvent{.width = 0, .height = 9}); }),
       "a screen of 0x9"},
      {"a pointer at no place", fixed([](ReplayWriter& w) {
         w.Add(1, PointerEvent{.down = true, .moved = true, .position = {NAN, 1.0f}});
       }),
       "a pointer at no place"},
      {"steps on a fixed step", fixed([](ReplayWriter& w) { w.AddStep(0.01f); }), "steps in a run on a fixed step"},
      {"fewer steps than frames", unfixed([](ReplayWriter& w) { w.AddStep(0.0f); }, 2), "1 steps for 2 frames"},
      {"a step longer than any", unfixed([](ReplayWriter& w) { w.AddStep(1.0f); }, 1), "a step no frame takes"},
      {"checksums out of order", fixed([](ReplayWriter& w) {
         // The same frame twice: checksum frames must rise, and an equal one already counts as out
         // of order.
         w.Add(ReplayChecksum{.frame = 2});
         w.Add(ReplayChecksum{.frame = 2});
       }),
       "checksums out of order"},
      {"answers out of order", fixed([](ReplayWriter& w) {
         w.AddAnswer(1, 4, "a", true);
         w.AddAnswer(1, 4, "b", true);
       }),
       "SDK answers out of order"},
  };
  ExpectRefused(cases);
}

TEST(ReplayFile, AFileTooBigIsRefusedUnread) {
  engine::store_test::StoreTestFolder folder;
  const std::string huge = folder.Path("huge.replay");
  { std::ofstream(huge, std::ios::binary) << "QUINTARA REPLAY\n"; }
  // One byte over the limit is the smallest size that must be refused. The file starts with the
  // magic, so its size is the reason and not its content.
  std::filesystem::resize_file(huge, MAX_REPLAY_BYTES + 1);  // sparse: nothing is written but its size
  std::string error;
  EXPECT_FALSE(ReadReplayFile(huge, error));
  EXPECT_NE(error.find("more than the"), std::string::npos) << error;
  EXPECT_FALSE(ReadReplayFile(folder.Path("missing.replay"), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(ReplayFile, ARecordingThatOutgrowsTheLimitKeepsNothing) {
  ReplayWriter writer(SmallSetup(1.0f / 60.0f));
  // The longest text allowed, so the limit is reached in as few records as possible.
  std::string text(MAX_REPLAY_TEXT, 'x');
  // Runs until the writer reports the overflow. If the text stayed the same, later records could
  // refer back to it and grow the recording by only a few bytes each.
  for (std::uint64_t frame = 1; !writer.Overflowed(); ++frame) {
    text.back() = frame % 2 == 0 ? 'a' : 'b';  // unlike the last, so the text is written whole
    writer.Add(frame, "o", "m", text);
  }
  // The size stays within the limit even after the overflow, and Finish returns no bytes at all
  // rather than a replay cut short.
  EXPECT_LE(writer.Size(), MAX_REPLAY_BYTES);
  EXPECT_TRUE(writer.Finish(ReplayChecksum{}).empty());
}

}  // namespace
}  // namespace quintara
