// Parsing a replay: the magic, the version, the CRC over the whole file, the setup, then every
// record with what it may hold checked against what came before it.
//
// [SECTION] bytes  [SECTION] setup  [SECTION] records  [SECTION] files
#include "game/replay/replay_reader.h"

#include <fmt/format.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/time.h"

namespace quintara {
namespace {

// More frames than this (two years of play) is a number nothing recorded.
constexpr std::uint64_t MAX_FRAMES = std::uint64_t{1} << 32;
// ReadScreen takes a side up to and including this, 65536, so its casts to int keep the value.
constexpr int MAX_SCREEN_SIDE = 1 << 16;

// ---------------------------------------------------------------------------------------------
// [SECTION] bytes

// A cursor over the bytes; the first failure is kept and every later read gives zeros.
class Bytes {
 public:
  // The cursor holds a view, not a copy: the bytes must outlive it.
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // An error text is what marks a failure, and Fail's texts end in a byte position, so even an
  // empty reason would count.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // The position is where reading stopped, usually just past the bad value, and counts from the
  // first byte after the magic, since ReadReplay hands over the bytes from there.
  void Fail(std::string why) {
    if (error_.empty()) error_ = fmt::format("{} (at byte {})", why, at_);
  }
  // at_ moves only after Need has passed, so it stays within the bytes and this cannot wrap below
  // zero.
  std::size_t Left() const { return bytes_.size() - at_; }

  std::uint8_t Byte() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }
  // Seven bits a byte, lowest first, the high bit set while more follow: the bytes AC 02 give 0x2C
  // + (2 << 7) = 44 + 256 = 300.
  std::uint64_t Number() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      // Byte gives 0 on failure, which would otherwise look like a number's last byte and end it
      // as if it were whole.
      if (Failed()) return 0;
      // Nine bytes fill 63 bits, so the tenth has room for one: above 1 it would overflow 64 bits
      // or ask for an eleventh byte.
      if (shift == 63 && b > 1) break;
      value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return value;
    }
    Fail("a number too long");
    return 0;
  }
  // The sign sits in the lowest bit, so small negatives stay short: 0, 1, 2, 3 read as 0, -1, 1,
  // -2. For 3, z >> 1 is 1, and 1 ^ -1 is -2.
  std::int64_t Signed() {
    const std::uint64_t z = Number();
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
  }
  // Lowest byte first on every machine: 01 02 00 00 reads as 0x0201, or 513. All four bytes must
  // be there before the cursor moves.
  std::uint32_t Word() {
    if (!Need(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
    return value;
  }
  // The bits are taken as they are, so a NaN or an infinity comes through; the callers check for
  // those.
  float Float() { return std::bit_cast<float>(Word()); }
  std::string Text(const char* what) {
    const std::uint64_t length = Number();
    if (Failed()) return {};
    // The length is held to the limit, then to the bytes left, before the string is made, so a
    // huge number in the file allocates nothing.
    if (length > MAX_REPLAY_TEXT) {
      Fail(fmt::format("{} of {} bytes, more than the {} a replay holds", what, length, MAX_REPLAY_TEXT));
      return {};
    }
    if (!Need(length)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }

 private:
  bool Need(std::uint64_t count) {
    if (Failed()) return false;
    // Comparing with what is left, not adding count to at_, keeps a count near 2^64 from wrapping
    // round and passing.
    if (count <= Left()) return true;
    Fail("the file ends inside a record");
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string error_;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] setup

template <class T>
bool Member(const nlohmann::json& header, const char* key, T& out, std::string& error) {
  const auto found = header.find(key);
  // A missing key leaves this false, and each && below then stops before found, which is end(), is
  // dereferenced.
  bool fits = found != header.end();
  // The kind is checked before get, which throws on a value of another type. A floating T takes a
  // whole number too, so a step written as 0 is fine; an unsigned T refuses a negative number and
  // an integer T refuses 1.5.
  if constexpr (std::is_same_v<T, std::string>) {
    fits = fits && found->is_string();
  } else if constexpr (std::is_floating_point_v<T>) {
    fits = fits && found->is_number();
  } else if constexpr (std::is_unsigned_v<T>) {
    fits = fits && found->is_number_unsigned();
  } else {
    fits = fits && found->is_number_integer();
  }
  if (!fits) {
    error = fmt::format("its setup has no {} of the right kind", key);
    return false;
  }
  out = found->template get<T>();
  return true;
}

// Fills `setup` as it goes, so on false it may be half filled; ReadReplay then gives the whole
// replay up.
bool ReadSetup(const std::string& text, ReplaySetup& setup, std::string& error) {
  // With exceptions off, text that does not parse gives a discarded value, which is no object
  // either, so the one check below covers both.
  const nlohmann::json header = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!header.is_object()) {
    error = "its setup is not a JSON object";
    return false;
  }
  // Read as a double first, so that what the float loses can be seen below.
  double fixedStep = 0.0;
  if (!Member(header, "gameVersion", setup.gameVersion, error) || !Member(header, "seed", setup.seed, error) ||
      !Member(header, "startUtcMicroseconds", setup.startUtcMicroseconds, error) ||
      !Member(header, "utcOffsetSeconds", setup.utcOffsetSeconds, error) ||
      !Member(header, "fixedStep", fixedStep, error)) {
    return false;
  }
  setup.fixedStep = static_cast<float>(fixedStep);
  // Written as a negated range so that a NaN fails it too. The second test refuses a step a float
  // cannot hold exactly: 0.1 comes back from float as about 0.1000000015, and playing that would
  // not be playing the number in the file. Zero passes and means the steps come in records of
  // their own.
  if (!(setup.fixedStep >= 0.0f && setup.fixedStep <= engine::Time::MAX_STEP) ||
      static_cast<double>(setup.fixedStep) != fixedStep) {
    error = fmt::format("its fixed step of {} s is no step a run takes", fixedStep);
    return false;
  }
  // A zone is at most a day from UTC.
  if (setup.utcOffsetSeconds < -86400 || setup.utcOffsetSeconds > 86400) {
    error = fmt::format("its time zone is {} s from UTC", setup.utcOffsetSeconds);
    return false;
  }
  const auto settings = header.find("settings");
  const auto store = header.find("store");
  if (settings == header.end() || !settings->is_object() || store == header.end() || !store->is_object()) {
    error = "its setup has no settings or no store values";
    return false;
  }
  setup.settings = *settings;
  for (const auto& [key, value] : store->items()) {
    if (value.is_string()) {
      setup.store.emplace_back(key, value.get<std::string>());
    } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      setup.store.emplace_back(key, value.get<int>());
    } else {
      error = fmt::format("its store value \"{}\" is neither a text nor a 32-bit number", key);
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] records

// What the records say so far, to check each against.
class RecordReader {
 public:
  // The setup must already be in `replay`: its fixed step decides whether step records are allowed
  // and how many the end expects.
  RecordReader(Bytes& in, Replay& replay) : in_(in), replay_(replay) {}

  // Reads records up to the end one; false with the cursor failed when one is wrong.
  bool Read() {
    // The record readers return nothing and report trouble by failing the cursor, which ends the
    // loop. True comes only from a good end record, so records that just stop are a failure.
    while (!in_.Failed()) {
      const std::uint8_t tag = in_.Byte();
      // The 0 a failed read gives must not be taken for a tag.
      if (in_.Failed()) break;
      if (tag == static_cast<std::uint8_t>(ReplayRecord::Steps)) {
        ReadSteps();
      } else if (tag == static_cast<std::uint8_t>(ReplayRecord::End)) {
        return ReadEnd();
      } else {
        ReadEvent(tag);
      }
    }
    return false;
  }

 private:
  void ReadEvent(std::uint8_t tag) {
    // Event and checksum records carry the frames passed since the one before, not a frame number:
    // deltas 5, 0, 3 put them in frames 5, 5 and 8. Frames therefore never go backwards in the
    // event list.
    const std::uint64_t delta = in_.Number();
    // frame_ never exceeds MAX_FRAMES, so the subtraction cannot wrap, where frame_ + delta could
    // for a huge delta.
    if (delta > MAX_FRAMES - frame_) return in_.Fail(fmt::format("a record {} frames on", delta));
    frame_ += delta;
    // While paused every record must have a delta of 0, the resume too: after a pause at frame
    // 120, one at 121 is refused.
    if (pausedAt_ && frame_ != *pausedAt_) return in_.Fail("frames played while paused");
    // A tag that names no record is still a valid value of the enum's type and falls to the
    // default.
    switch (static_cast<ReplayRecord>(tag)) {
      case ReplayRecord::Pointer:
        return Add(ReadPointer());
      case ReplayRecord::Keys:
        return Add(ReadKeys());
      case ReplayRecord::Pause:
        return ReadPause();
      case ReplayRecord::Screen:
        return Add(ReadScreen());
      case ReplayRecord::Message:
        return ReadMessage();
      case ReplayRecord::FlagAnswer:
      case ReplayRecord::TextAnswer:
        return ReadAnswer(static_cast<ReplayRecord>(tag) == ReplayRecord::FlagAnswer);
      case ReplayRecord::DateJump:
        return Add(DateJumpEvent{.microseconds = in_.Signed()});
      case ReplayRecord::Checksum:
        return ReadChecksum();
      default:
        return in_.Fail(fmt::format("a record of unknown kind {}", tag));
    }
  }

  // Events inside a frame come in frame 1 or later.
  void Add(ReplayEventData data, std::uint64_t firstFrame = 1) {
    // The readers hand back an event even when they failed, made partly of zeros; it is dropped
    // here, so they need not stop early themselves.
    if (in_.Failed()) return;
    // Pauses and SDK answers pass 0 for firstFrame, as they may come before any frame is played.
    if (frame_ < firstFrame) return in_.Fail("an event before the first frame");
    replay_.events.push_back({.frame = frame_, .data = std::move(data)});
  }

  PointerEvent ReadPointer() {
    const std::uint8_t flags = in_.Byte();
    // The four flags together are the highest value allowed, so any bit beyond them is refused.
    if (flags > (POINTER_DOWN | POINTER_HELD | POINTER_UP | POINTER_MOVED)) in_.Fail("a pointer of unknown flags");
    PointerEvent event{.down = (flags & POINTER_DOWN) != 0,
                       .held = (flags & POINTER_HELD) != 0,
                       .up = (flags & POINTER_UP) != 0,
                       .moved = (flags & POINTER_MOVED) != 0};
    // A place is in the file only when the pointer moved; reading one otherwise would eat the next
    // record's bytes.
    if (event.moved) {
      // Braces evaluate left to right, so x is read before y; as arguments of a plain call the
      // order would not be fixed.
      event.position = {in_.Float(), in_.Float()};
      if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) in_.Fail("a pointer at no place");
    }
    return event;
  }

  void ReadMessage() {
    const std::uint8_t same = in_.Byte();
    if (same > (SAME_OBJECT | SAME_METHOD | SAME_TEXT)) return in_.Fail("a message of unknown form");
    // Starts from the last message, and only the parts whose flag is clear are read over it: with
    // SAME_OBJECT and SAME_METHOD set, the file holds just the new text.
    MessageEvent message = lastMessage_;
    if ((same & SAME_OBJECT) == 0) message.objectName = in_.Text("an object's name");
    if ((same & SAME_METHOD) == 0) message.methodName = in_.Text("a method's name");
    if ((same & SAME_TEXT) == 0) message.text = in_.Text("a message");
    // Kept before the move below, which may empty `message`.
    lastMessage_ = message;
    Add(std::move(message));
  }

  KeysEvent ReadKeys() {
    // One bit for each key: with 5 keys this would be 31. Both numbers are checked against it as
    // 64 bits, before the casts drop the upper half.
    constexpr std::uint64_t ALL = (1u << static_cast<unsigned>(engine::Key::Count)) - 1;
    const std::uint64_t held = in_.Number();
    const std::uint64_t up = in_.Number();
    if (held > ALL || up > ALL) in_.Fail("a key the game does not have");
    return {.held = static_cast<std::uint32_t>(held), .up = static_cast<std::uint32_t>(up)};
  }

  // The world stands still while paused, so a pause is resumed after the same frame, unless the
  // run ended paused.
  void ReadPause() {
    const std::uint8_t paused = in_.Byte();
    if (paused > 1) return in_.Fail("a pause that is neither");
    // Pauses and resumes must alternate, beginning with a pause: a pause needs pausedAt_ empty, a
    // resume needs it set.
    if ((paused == 1) == pausedAt_.has_value())
      return in_.Fail(paused == 1 ? "a pause while paused" : "a resume while running");
    if (paused == 0 && *pausedAt_ != frame_) return in_.Fail("a pause over frames played");
    if (paused == 1) {
      pausedAt_ = frame_;
    } else {
      pausedAt_.reset();
    }
    // A pause may come at frame 0, before the first frame.
    Add(PauseEvent{.paused = paused == 1}, 0);
  }

  ScreenEvent ReadScreen() {
    const std::uint64_t width = in_.Number();
    const std::uint64_t height = in_.Number();
    // After a failed read both sides are 0 and this fails again, which changes nothing: the first
    // reason is kept.
    if (width == 0 || height == 0 || width > MAX_SCREEN_SIDE || height > MAX_SCREEN_SIDE)
      in_.Fail(fmt::format("a screen of {}x{} pixels", width, height));
    return {.width = static_cast<int>(width), .height = static_cast<int>(height)};
  }

  void ReadAnswer(bool flag) {
    const std::uint64_t index = in_.Number();
    std::string method = in_.Text("an SDK method's name");
    AnswerEvent answer{.index = index, .method = std::move(method)};
    if (flag) {
      const std::uint8_t value = in_.Byte();
      if (value > 1) in_.Fail("a flag that is neither");
      answer.answer = value == 1;
    } else {
      answer.answer = in_.Text("an SDK answer");
    }
    // Indices must rise but may skip: after 4 comes 5 or more. A repeated index is refused as
    // well.
    if (!in_.Failed() && nextAnswer_ > index) return in_.Fail("SDK answers out of order");
    nextAnswer_ = index + 1;
    Add(std::move(answer), 0);
  }

  void ReadChecksum() {
    ReplayChecksum checksum{.frame = frame_};
    // One word for each part, with no count in the file, so the number of parts belongs to the
    // format.
    for (std::uint32_t& part : checksum.parts) part = in_.Word();
    if (in_.Failed()) return;
    // One checksum a frame at most, in rising order and none at frame 0; they go in a list of
    // their own, apart from the events.
    if (frame_ == 0 || (!replay_.checksums.empty() && replay_.checksums.back().frame >= frame_))
      return in_.Fail("checksums out of order");
    replay_.checksums.push_back(checksum);
  }

  // Steps come in runs. `from` is the frame of the first, counted from 1, so steps[i] is the step
  // of frame i + 1; with 120 steps read, the next run must start at 121. These records do not move
  // frame_.
  void ReadSteps() {
    const std::uint64_t from = in_.Number();
    const std::uint64_t count = in_.Number();
    if (in_.Failed()) return;
    if (replay_.setup.fixedStep > 0.0f) return in_.Fail("steps in a run on a fixed step");
    if (from != replay_.steps.size() + 1) return in_.Fail("steps that leave frames out");
    // Each step takes a byte at least, so the bytes left bound what is made room for.
    if (count == 0 || count > in_.Left()) return in_.Fail(fmt::format("{} steps", count));
    for (std::uint64_t i = 0; i < count && !in_.Failed(); ++i) {
      const std::uint64_t code = in_.Number();
      float step = 0.0f;
      // This code is a marker, with the step's own four bytes after it, and so is tested before
      // the code is read as ticks.
      if (code == STEP_AS_FLOAT) {
        step = in_.Float();
      } else if (code % 2 == 0 && code / 2 < (std::uint64_t{1} << 24)) {
        step = static_cast<float>(static_cast<double>(code >> 1) / REPLAY_TICKS_PER_SECOND);
      } else {
        return in_.Fail("a step of unknown form");
      }
      // Negated so that a NaN read as raw bits is refused too; a step of 0 is allowed.
      if (!(step >= 0.0f && step <= engine::Time::MAX_STEP)) return in_.Fail("a step no frame takes");
      replay_.steps.push_back(step);
    }
  }

  // The end gives the number of frames and the last state's checksum, then everything read is held
  // against that number.
  bool ReadEnd() {
    replay_.frames = in_.Number();
    replay_.last.frame = replay_.frames;
    for (std::uint32_t& part : replay_.last.parts) part = in_.Word();
    // After a failed read the numbers are zeros, and judging them would be pointless.
    if (in_.Failed()) return false;
    const std::uint64_t frames = replay_.frames;
    // Frames after the last record are fine, since quiet ones leave none; fewer frames than a
    // record has named are not.
    if (frames > MAX_FRAMES || frames < frame_) {
      in_.Fail("it ends before its last record");
    } else if (pausedAt_ && *pausedAt_ != frames) {
      in_.Fail("a pause over frames played");
    } else if (replay_.setup.fixedStep == 0.0f && replay_.steps.size() != frames) {
      in_.Fail(fmt::format("{} steps for {} frames", replay_.steps.size(), frames));
    } else if (in_.Left() != 4) {
      in_.Fail("bytes after its end");
    }
    return !in_.Failed();
  }

  Bytes& in_;
  Replay& replay_;
  // The frame of the latest event or checksum record.
  std::uint64_t frame_ = 0;
  // The frame the open pause began after; empty while the run goes on.
  std::optional<std::uint64_t> pausedAt_;
  // The lowest index the next answer may have.
  std::uint64_t nextAnswer_ = 0;
  MessageEvent lastMessage_;  // the texts a message may repeat: empty before the first
};

}  // namespace

// The order of the checks decides which reason is given: size, magic, version, CRC, setup,
// records. The version comes before the CRC so that another version's replay is named as one.
std::optional<Replay> ReadReplay(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() > MAX_REPLAY_BYTES) {
    error = fmt::format("it is {} bytes, more than the {} a replay may be", bytes.size(), MAX_REPLAY_BYTES);
    return std::nullopt;
  }
  const std::span<const std::uint8_t> magic(reinterpret_cast<const std::uint8_t*>(REPLAY_MAGIC.data()),
                                            REPLAY_MAGIC.size());
  // The length is tested first because std::equal reads as many bytes as the magic has.
  if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
    error = "it is not a replay";
    return std::nullopt;
  }
  Bytes in(bytes.subspan(magic.size()));
  const std::uint64_t version = in.Number();
  if (!in.Failed() && version != REPLAY_FORMAT_VERSION) {
    error =
        fmt::format("it is a replay of format version {}; this game reads version {}", version, REPLAY_FORMAT_VERSION);
    return std::nullopt;
  }
  // Besides the magic there must be at least one byte of version and four of CRC; body and tail
  // below are cut on that promise.
  if (in.Failed() || bytes.size() < magic.size() + 5) {
    error = "it is cut short";
    return std::nullopt;
  }
  // The CRC covers everything before it, the magic and the version included, and is stored lowest
  // byte first.
  const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
  const std::span<const std::uint8_t> tail = bytes.last(4);
  const std::uint32_t crc = static_cast<std::uint32_t>(tail[0]) | static_cast<std::uint32_t>(tail[1]) << 8 |
                            static_cast<std::uint32_t>(tail[2]) << 16 | static_cast<std::uint32_t>(tail[3]) << 24;
  if (ReplayCrc(body) != crc) {
    error = "it is damaged or cut short: its CRC does not match its bytes";
    return std::nullopt;
  }
  Replay replay;
  const std::string setup = in.Text("its setup");
  // ReadSetup has put its own reason in `error`, so that return leaves it as it is; trouble with
  // the bytes falls through to the cursor's error below.
  if (!in.Failed() && !ReadSetup(setup, replay.setup, error)) return std::nullopt;
  // The result can be ignored: Read gives false only with the cursor failed, which is tested next.
  if (!in.Failed()) RecordReader(in, replay).Read();
  if (in.Failed()) {
    error = "its records do not hold together: " + in.Error();
    return std::nullopt;
  }
  return replay;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] files

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error) {
  std::error_code code;
  // With an error code a missing file is reported here in words and does not throw.
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) {
    error = fmt::format("cannot read {}: {}", path, code.message());
    return std::nullopt;
  }
  // Tested before the vector is sized, so a huge file costs no memory.
  if (size > MAX_REPLAY_BYTES) {
    error = fmt::format("{} is {} bytes, more than the {} a replay may be", path, size, MAX_REPLAY_BYTES);
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that has shrunk since it was measured gives a short read, which fails the stream. An
  // empty one passes here and is refused by ReadReplay.
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = fmt::format("cannot read {}: {}", path, std::strerror(errno));
    return std::nullopt;
  }
  std::optional<Replay> replay = ReadReplay(bytes, error);
  if (!replay) error = fmt::format("{}: {}", path, error);
  return replay;
}

}  // namespace quintara
