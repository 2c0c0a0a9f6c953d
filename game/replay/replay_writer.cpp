// A replay's bytes: numbers as LEB128, signed ones zigzagged, floats and checksums as their
// little-endian bits, texts as their length and bytes.
#include "game/replay/replay_writer.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/core/check.h"

namespace quintara {
namespace {

// Leaves room for the records that end the file.
constexpr std::size_t END_ROOM = 64;

// Folds the sign into the lowest bit, so small numbers of either sign stay short in LEB128: 0, -1,
// 1, -2 become 0, 1, 2, 3. The left shift is done unsigned, and value >> 63 is all ones for a
// negative value, which flips the other bits.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

nlohmann::json StoreJson(const std::vector<std::pair<std::string, engine::StoredValue>>& store) {
  // Starts as an object, so an empty store is written as {} and not null. A name listed twice
  // keeps its later value.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& entry : store) std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
  return values;
}

}  // namespace

ReplayWriter::ReplayWriter(const ReplaySetup& setup) {
  bytes_.reserve(64u << 10);
  // Five bytes a step: a whole-tick step takes at most four, and one kept as a float has four
  // bytes after its marker.
  steps_.reserve(STEPS_PER_RECORD * 5);
  bytes_.insert(bytes_.end(), REPLAY_MAGIC.begin(), REPLAY_MAGIC.end());
  Number(REPLAY_FORMAT_VERSION);
  const nlohmann::json header = {
      {"gameVersion", setup.gameVersion},
      {"seed", setup.seed},
      {"startUtcMicroseconds", setup.startUtcMicroseconds},
      {"utcOffsetSeconds", setup.utcOffsetSeconds},
      {"fixedStep", static_cast<double>(setup.fixedStep)},
      {"settings", setup.settings},
      {"store", StoreJson(setup.store)},
  };
  Text(header.dump());
}

// Seven bits a byte, lowest first, with the top bit set on each byte but the last. 300 becomes
// 0xAC 0x02; 0 still takes one byte.
void ReplayWriter::Number(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

void ReplayWriter::Text(std::string_view text) {
  Number(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ReplayWriter::Word(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Once the flag is set it stays set, so a smaller record can't slip in after a dropped one and
// leave a gap in the run. Size() counts the waiting steps too. The size of the coming record is
// not known here, so this looks only at what is already held.
bool ReplayWriter::Room() {
  if (!overflowed_ && Size() + END_ROOM > MAX_REPLAY_BYTES) overflowed_ = true;
  return !overflowed_;
}

// Writes the gap since the last record, not the frame: 100 then 103 writes 3, and a second record
// in the same frame writes 0. Call it only once the record is sure to be written, as it moves
// lastFrame_ on.
void ReplayWriter::Record(ReplayRecord tag, std::uint64_t frame) {
  ENGINE_ASSERT(frame >= lastFrame_, "a replay's records never go back in frames");
  bytes_.push_back(static_cast<std::uint8_t>(tag));
  Number(frame - lastFrame_);
  lastFrame_ = frame;
}

void ReplayWriter::Add(std::uint64_t frame, const PointerEvent& event) {
  if (!Room()) return;
  Record(ReplayRecord::Pointer, frame);
  bytes_.push_back(static_cast<std::uint8_t>((event.down ? POINTER_DOWN : 0) | (event.held ? POINTER_HELD : 0) |
                                             (event.up ? POINTER_UP : 0) | (event.moved ? POINTER_MOVED : 0)));
  // The position follows only when POINTER_MOVED is set, so that flag tells a reader whether eight
  // more bytes belong to this record.
  if (!event.moved) return;
  Word(std::bit_cast<std::uint32_t>(event.position.x));
  Word(std::bit_cast<std::uint32_t>(event.position.y));
}

void ReplayWriter::Add(std::uint64_t frame, const KeysEvent& event) {
  if (!Room()) return;
  Record(ReplayRecord::Keys, frame);
  Number(event.held);
  Number(event.up);
}

void ReplayWriter::Add(std::uint64_t frame, const PauseEvent& event) {
  if (!Room()) return;
  Record(ReplayRecord::Pause, frame);
  bytes_.push_back(event.paused ? 1 : 0);
}

void ReplayWriter::Add(std::uint64_t frame, const ScreenEvent& event) {
  if (!Room()) return;
  Record(ReplayRecord::Screen, frame);
  Number(static_cast<std::uint64_t>(event.width));
  Number(static_cast<std::uint64_t>(event.height));
}

void ReplayWriter::Add(std::uint64_t frame, std::string_view objectName, std::string_view methodName,
                       std::string_view text) {
  // Checked before anything is appended, so a refused message leaves neither a lone tag nor a
  // changed lastMessage_. All three texts count in full, even those that turn out to be repeats.
  if (!Room() || Size() + objectName.size() + methodName.size() + text.size() + END_ROOM > MAX_REPLAY_BYTES) {
    overflowed_ = true;
    return;
  }
  Record(ReplayRecord::Message, frame);
  const std::array<std::pair<std::string*, std::string_view>, 3> texts = {
      {{&lastMessage_.objectName, objectName}, {&lastMessage_.methodName, methodName}, {&lastMessage_.text, text}}};
  // One bit for each text equal to the last message's: same object and method with a new text
  // gives 1 + 2 = 3, and only the text follows. An empty text in the first message counts as a
  // repeat.
  std::uint8_t same = 0;
  for (size_t i = 0; i < texts.size(); ++i) same |= *texts[i].first == texts[i].second ? 1u << i : 0u;
  bytes_.push_back(same);
  for (size_t i = 0; i < texts.size(); ++i) {
    if ((same & (1u << i)) != 0) continue;
    Text(texts[i].second);
    texts[i].first->assign(texts[i].second);
  }
}

void ReplayWriter::AddAnswer(std::uint64_t frame, std::uint64_t index, std::string_view method, bool answer) {
  if (!Room()) return;
  Record(ReplayRecord::FlagAnswer, frame);
  Number(index);
  Text(method);
  bytes_.push_back(answer ? 1 : 0);
}

void ReplayWriter::AddAnswer(std::uint64_t frame, std::uint64_t index, std::string_view method,
                             std::string_view answer) {
  if (!Room() || Size() + method.size() + answer.size() + END_ROOM > MAX_REPLAY_BYTES) {
    overflowed_ = true;
    return;
  }
  Record(ReplayRecord::TextAnswer, frame);
  Number(index);
  Text(method);
  Text(answer);
}

void ReplayWriter::Add(std::uint64_t frame, const DateJumpEvent& event) {
  if (!Room()) return;
  Record(ReplayRecord::DateJump, frame);
  // A jump can be negative, and a plain cast would then cost ten bytes.
  Number(ZigZag(event.microseconds));
}

void ReplayWriter::Add(const ReplayChecksum& checksum) {
  if (!Room()) return;
  Record(ReplayRecord::Checksum, checksum.frame);
  for (const std::uint32_t part : checksum.parts) Word(part);
}

void ReplayWriter::AddStep(float step) {
  if (!Room()) return;
  const double ticks = static_cast<double>(step) * REPLAY_TICKS_PER_SECOND;
  // Whole ticks are doubled, so they always come out even. The bound keeps the doubled number
  // within 25 bits, four bytes. Fractions of a tick, negative steps, NaN and infinity fall to the
  // other branch, which keeps the float's exact bits.
  if (step >= 0.0f && ticks == std::floor(ticks) && ticks < 16777216.0) {
    Number(steps_, static_cast<std::uint64_t>(ticks) * 2);
  } else {
    Number(steps_, STEP_AS_FLOAT);
    const auto bits = std::bit_cast<std::uint32_t>(step);
    for (int i = 0; i < 4; ++i) steps_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  if (++pendingSteps_ == STEPS_PER_RECORD) FlushSteps();
}

// Writes its tag itself, with the first frame in full, because going through Record would move
// lastFrame_ and upset the gaps of the other records. The first full record covers frames 1 to 64
// and the next starts at 65.
void ReplayWriter::FlushSteps() {
  if (pendingSteps_ == 0) return;
  bytes_.push_back(static_cast<std::uint8_t>(ReplayRecord::Steps));
  Number(stepsFrom_);
  Number(pendingSteps_);
  bytes_.insert(bytes_.end(), steps_.begin(), steps_.end());
  stepsFrom_ += pendingSteps_;
  pendingSteps_ = 0;
  steps_.clear();
}

std::vector<std::uint8_t> ReplayWriter::Finish(const ReplayChecksum& last) {
  if (overflowed_) return {};
  // The last steps, fewer than a full record, must go in before the end record.
  FlushSteps();
  bytes_.push_back(static_cast<std::uint8_t>(ReplayRecord::End));
  Number(last.frame);
  for (const std::uint32_t part : last.parts) Word(part);
  // The checksum covers every byte before it, so nothing may be appended or changed after this.
  Word(ReplayCrc(bytes_));
  // Moves the buffer out, so the writer is spent after one Finish.
  return std::move(bytes_);
}

bool WriteReplayFile(const std::filesystem::path& path, std::span<const std::uint8_t> replay, std::string& error) {
  std::filesystem::path part = path;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(replay.data()), static_cast<std::streamsize>(replay.size()));
    // Closed before the test, because buffered bytes may reach the disk only now and fail there. A
    // failed open or write shows in the same test.
    out.close();
    if (!out) {
      error = "cannot write " + part.string();
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
  }
  std::error_code code;
  // The name changes only once the bytes are written, and an older file at `path` stays as it was
  // until then.
  std::filesystem::rename(part, path, code);
  if (code) {
    error = fmt::format("cannot name {}: {}", path.string(), code.message());
    // Reuses `code`, so the message above has to be made first.
    std::filesystem::remove(part, code);
    return false;
  }
  return true;
}

}  // namespace quintara
