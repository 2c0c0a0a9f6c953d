// What a recording keeps of each frame, and when.
#include "game/replay/replay_recorder.h"

#include <bit>
#include <cstdlib>
#include <functional>

#include "engine/core/log.h"
#include "engine/store/world_store.h"

namespace quintara {
namespace {

// The world tells its extensions when the app goes to the background and comes back.
class PauseWatch final : public engine::WorldExtension {
 public:
  // The world is not needed: what to do with a pause comes through `told`.
  explicit PauseWatch(engine::World& /*world*/) {}
  void Paused(bool paused) override {
    if (told) told(paused);
  }
  // Empty before the recorder's Attach and after its Finish; pauses are then ignored.
  std::function<void(bool)> told;
};

// Compares bits, not values: 0.0 and -0.0 count as different, so the replay gets the exact one,
// and a NaN equals itself.
bool SameBits(engine::Vec2 a, engine::Vec2 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

}  // namespace

// date_ is built from desc_, not from the parameter the move has emptied, so desc_ must stay
// declared before date_.
ReplayRecorder::ReplayRecorder(ReplayRecorderDesc desc) : desc_(std::move(desc)), date_(desc_.setup) {}

// The order matters: the store's values and the settings go into the setup before the writer is
// made from it, and the writer exists before the two callbacks that use it are set. Frame() in
// those needs world_, set first.
void ReplayRecorder::Attach(engine::World& world, const nlohmann::json& settings) {
  world_ = &world;
  date_.Follow(world.GetTime());
  desc_.setup.store = engine::Store(world).Values();
  // Where a key is in both, the value in `settings` replaces the setup's.
  desc_.setup.settings.update(settings);
  writer_.emplace(desc_.setup);
  world.Messages().SetDeliveryObserver(
      [this](const engine::Message& m) { writer_->Add(Frame(), m.objectName, m.methodName, m.text); });
  world.Extension<PauseWatch>().told = [this](bool paused) { writer_->Add(Frame(), PauseEvent{.paused = paused}); };
}

engine::ActivityBridge* ReplayRecorder::Answering(engine::ActivityBridge& activity) {
  // The answer is a variant; visiting it hands AddAnswer the plain value it holds.
  answers_.emplace(activity, [this](std::uint64_t index, std::string_view method, const auto& answer) {
    const std::uint64_t frame = world_ != nullptr ? Frame() : 0;
    std::visit([&](const auto& value) { writer_->AddAnswer(frame, index, method, value); }, answer);
  });
  return &*answers_;
}

void ReplayRecorder::Sample(engine::InputState& state, engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  // Exactly one step each frame, as the reader refuses a replay whose steps and frames differ in
  // number.
  if (desc_.setup.fixedStep == 0.0f) writer_->AddStep(world.GetTime().unscaledDeltaTime);
  if (desc_.systemDate != nullptr) {
    // Positive when the system's date is ahead. A drift of 400,000 stays; after ten seconds'
    // sleep, about 10,000,000 is jumped at once. The run's date and the recording get the same
    // number, so both land on the same date.
    const std::int64_t drift = desc_.systemDate->UtcMicroseconds() - date_.Clock()->UtcMicroseconds();
    if (std::llabs(drift) > DATE_SLACK_MICROSECONDS) {
      date_.Jump(drift);
      writer_->Add(frame, DateJumpEvent{.microseconds = drift});
    }
  }
  const engine::Screen& screen = world.GetScreen();
  if (screen.width != lastScreen_.width || screen.height != lastScreen_.height) {
    lastScreen_ = screen;
    writer_->Add(frame, ScreenEvent{.width = screen.width, .height = screen.height});
  }
  RecordPointer(state, frame);
  // Held keys are written only when they change. A key pressed and let go within one frame may
  // leave them unchanged, so any release is written too.
  if (state.keyHeld != last_.keyHeld || KeyBits(state.keyUp) != 0)
    writer_->Add(frame, KeysEvent{.held = KeyBits(state.keyHeld), .up = KeyBits(state.keyUp)});
  // Last, because RecordPointer and the key test compare with the frame before.
  last_ = state;
}

void ReplayRecorder::RecordPointer(const engine::InputState& state, std::uint64_t frame) {
  // Where the pointer is only matters while it is pressed, held or released.
  const bool touching = state.pointerDown || state.pointerHeld || state.pointerUp;
  // Compared with the last place written, not the last frame's, so a press somewhere new after
  // unrecorded hovering counts as a move.
  const bool moved = touching && !SameBits(state.pointerPosition, position_);
  // A pointer held still, or idle, writes nothing.
  if (!state.pointerDown && !state.pointerUp && state.pointerHeld == last_.pointerHeld && !moved) return;
  if (moved) position_ = state.pointerPosition;
  writer_->Add(frame, PointerEvent{.down = state.pointerDown,
                                   .held = state.pointerHeld,
                                   .up = state.pointerUp,
                                   .moved = moved,
                                   .position = state.pointerPosition});
}

void ReplayRecorder::AfterStep(engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  // Frames 60, 120, 180 and so on; the end has a checksum of its own from Finish.
  if (frame % CHECKSUM_FRAMES != 0) return;
  writer_->Add(ReplayChecksum::Of(frame, HashStateParts(world)));
}

std::vector<std::uint8_t> ReplayRecorder::Finish(engine::World& world) {
  // Both callbacks go first, so no message or pause reaches the writer once it is finished.
  world.Messages().SetDeliveryObserver(nullptr);
  world.Extension<PauseWatch>().told = nullptr;
  std::vector<std::uint8_t> replay = writer_->Finish(ReplayChecksum::Of(Frame(), HashStateParts(world)));
  // An empty result is the writer's sign that the replay grew too big; it is logged and passed on.
  if (replay.empty())
    engine::log::Error("replay: the run's replay outgrew {} MB and is not kept", MAX_REPLAY_BYTES >> 20);
  return replay;
}

}  // namespace quintara
