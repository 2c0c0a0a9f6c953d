// Giving each frame what its recorded one got, and comparing the state where it was kept.
#include "game/replay/replay_player.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/store/world_store.h"

namespace quintara {

// Plays a recorded run back into a live world. The constructor deals the events out by kind,
// keeping their order within each kind, because the kinds are taken at different points of a
// frame. Attach prepares the world, then each frame goes through BeforeStep, Sample and AfterStep,
// and Finish closes the run. The world's frameCount decides what is due. The first divergence is
// kept, and from then on BeforeStep lets no further frame start.
ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)), date_(replay_.setup) {
  for (ReplayEvent& event : replay_.events) {
    const std::uint64_t frame = event.frame;
    std::visit(
        [&](auto& data) {
          using T = std::decay_t<decltype(data)>;
          if constexpr (std::is_same_v<T, PauseEvent>) {
            pauses_.events.emplace_back(frame, data);
          } else if constexpr (std::is_same_v<T, ScreenEvent>) {
            screens_.events.emplace_back(frame, data);
          } else if constexpr (std::is_same_v<T, DateJumpEvent>) {
            jumps_.events.emplace_back(frame, data);
          } else if constexpr (std::is_same_v<T, MessageEvent>) {
            messages_.events.emplace_back(frame, std::move(data));
          } else if constexpr (std::is_same_v<T, AnswerEvent>) {
            // The event's frame is dropped here, as answers are matched by query index instead.
            answers_.push_back(std::move(data));
          } else {
            // Pointer and key events share one queue, which Sample reads in a single pass.
            input_.events.emplace_back(frame, data);
          }
        },
        event.data);
  }
  replay_.events.clear();
}

engine::Screen ReplayPlayer::StartScreen() const {
  const auto& events = screens_.events;
  // Only a size recorded for frame 1 is the starting one; if the first change comes later, the
  // default Screen is returned.
  if (events.empty() || events.front().first != 1) return {};
  return {events.front().second.width, events.front().second.height};
}

void ReplayPlayer::Attach(engine::World& world) {
  world_ = &world;
  date_.Follow(world.GetTime());
  engine::KeyValueStore& store = engine::Store(world);
  for (const auto& [key, value] : replay_.setup.store) {
    if (const int* number = std::get_if<int>(&value)) {
      store.SetInt(key, *number);
    } else {
      store.SetString(key, std::get<std::string>(value));
    }
  }
}

engine::ActivityBridge* ReplayPlayer::Answering(engine::ActivityBridge& activity) {
  // The answers are moved out, so only the first call has them to give. The callback holds `this`,
  // so the player must stay at its address while the activity is in use.
  activity_.emplace(activity, std::move(answers_), [this](const std::string& what) {
    Diverge(world_ != nullptr ? world_->GetTime().frameCount : 0, what);
  });
  return &*activity_;
}

// Here frameCount is still that of the frame just finished. At 4, it takes the pauses that
// followed frame 4, the screen size of frame 5, and steps[4], which is frame 5's step. False means
// the run is over or has diverged.
bool ReplayPlayer::BeforeStep(engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  while (const PauseEvent* pause = pauses_.Take(frame)) world.SetPaused(pause->paused);
  if (!divergence_.empty() || frame >= replay_.frames) return false;
  // Any recorded resume was applied above, so a world still paused here could not play the frames
  // that remain.
  if (world.IsPaused()) {
    Diverge(frame, "the game stays paused, and the recorded run played on");
    return false;
  }
  if (const ScreenEvent* screen = screens_.Take(frame + 1)) world.GetScreen() = {screen->width, screen->height};
  if (replay_.setup.fixedStep == 0.0f) steps_.Advance(replay_.steps[frame]);
  return true;
}

void ReplayPlayer::Sample(engine::InputState& state, engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  // In the recorded run the bot came before the recorder, which then moved the date.
  if (bot_ != nullptr) {
    // The bot gets a copy, so its input is lost while whatever it does to the world stays.
    engine::InputState dropped = state;
    bot_->Sample(dropped, world);
  }
  while (const DateJumpEvent* jump = jumps_.Take(frame)) date_.Jump(jump->microseconds);
  while (const MessageEvent* m = messages_.Take(frame)) world.Messages().Post(m->objectName, m->methodName, m->text);
  // Down and up last one frame, while held states and the position carry over. With a press in
  // frame 10 and the release in frame 14, frames 11 to 13 have no event and still read as held.
  state_.pointerDown = state_.pointerUp = false;
  state_.keyUp.fill(false);
  while (const auto* input = input_.Take(frame)) {
    if (const auto* pointer = std::get_if<PointerEvent>(input)) {
      state_.pointerDown = pointer->down;
      state_.pointerHeld = pointer->held;
      state_.pointerUp = pointer->up;
      if (pointer->moved) state_.pointerPosition = pointer->position;
    } else if (const auto* keys = std::get_if<KeysEvent>(input)) {
      SetKeys(state_.keyHeld, keys->held);
      SetKeys(state_.keyUp, keys->up);
    }
  }
  // Replaces the whole input, so live input does not reach the game.
  state = state_;
}

void ReplayPlayer::AfterStep(engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  const auto& checksums = replay_.checksums;
  // Only the next checksum is looked at, so they must be in frame order, and one whose frame was
  // missed would stop all later comparisons.
  if (nextChecksum_ < checksums.size() && checksums[nextChecksum_].frame == frame)
    Compare(world, checksums[nextChecksum_++]);
}

void ReplayPlayer::Finish(engine::World& world) {
  const std::uint64_t frame = world.GetTime().frameCount;
  while (const PauseEvent* pause = pauses_.Take(frame)) world.SetPaused(pause->paused);
  // A run that ended early or diverged has no matching end state to compare.
  if (divergence_.empty() && frame == replay_.frames) Compare(world, replay_.last);
}

void ReplayPlayer::Compare(engine::World& world, const ReplayChecksum& recorded) {
  if (!divergence_.empty()) return;
  // Folded the same way as the recorded parts, so they compare directly; if parts 1 and 3 differ,
  // the message names "score, ball".
  const ReplayChecksum now = ReplayChecksum::Of(recorded.frame, HashStateParts(world));
  std::string parts;
  for (size_t i = 0; i < now.parts.size(); ++i) {
    if (now.parts[i] != recorded.parts[i])
      parts += fmt::format("{}{}", parts.empty() ? "" : ", ", ReplayChecksum::PART_NAMES[i]);
  }
  if (!parts.empty())
    Diverge(recorded.frame, fmt::format("the game's state differs from the recorded run's in: {}", parts));
}

void ReplayPlayer::Diverge(std::uint64_t frame, const std::string& what) {
  if (divergence_.empty()) divergence_ = fmt::format("frame {}: {}", frame, what);
}

}  // namespace quintara
