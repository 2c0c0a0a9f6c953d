// Plays a replay back: the world is made on the recorded setup (its seed, date, steps and store
// values), and each frame gets again what reached the recorded one from outside: the input, the
// pauses, the screen, the SDK's messages and answers, the date's jumps. After the frames the
// recording kept a checksum of, the state is compared with it; the first that differs ends the
// replay with the frame and the parts of the state that differed.
//
// It is the world's input source where the recorder was: the only one before the SDK's screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/replay/replay_activity.h"
#include "game/replay/replay_date.h"
#include "game/replay/replay_format.h"

namespace quintara {

class ReplayPlayer final : public engine::InputSource {
 public:
  explicit ReplayPlayer(Replay replay);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  const ReplaySetup& Setup() const { return replay_.setup; }
  std::uint64_t Frames() const { return replay_.frames; }
  // The screen the first frame was played on.
  engine::Screen StartScreen() const;
  // For the world's description, as the recorded run had them: its date, and on no fixed step the
  // clock that gives each frame its recorded step (else null).
  engine::WallClock* Date() { return date_.Clock(); }
  engine::Clock* StepClock() { return replay_.setup.fixedStep > 0.0f ? nullptr : &steps_; }
  // Once the world is made and before it plays: the store gets the recorded values.
  void Attach(engine::World& world);
  // The SDK's activity the game is to call: answers from the recording, calls passed on to `activity`.
  engine::ActivityBridge* Answering(engine::ActivityBridge& activity);
  // The bot of a recorded bot run: told of every frame as it was told then, what it presses
  // dropped, so it counts what it did (runs, continues, claims) as it counted then.
  void Watch(engine::InputSource& bot) { bot_ = &bot; }

  // Before each frame: the pauses that followed the last one, the next one's screen and step.
  // False once every frame is played or the replay parted from the recording.
  bool BeforeStep(engine::World& world);
  void Sample(engine::InputState& state, engine::World& world) override;
  // After each frame: its checksum, where the recording kept one.
  void AfterStep(engine::World& world);
  // After the last frame: the pauses that followed it and the checksum of the state it ended in.
  void Finish(engine::World& world);

  // How the replay first parted from the recording ("frame 120: ..."); empty while it is the same.
  const std::string& Divergence() const { return divergence_; }

 private:
  template <class T>
  struct Queue {
    std::vector<std::pair<std::uint64_t, T>> events;
    std::size_t next = 0;
    // The next event of that frame, or null.
    const T* Take(std::uint64_t frame) {
      if (next >= events.size() || events[next].first != frame) return nullptr;
      return &events[next++].second;
    }
  };

  void Compare(engine::World& world, const ReplayChecksum& recorded);
  void Diverge(std::uint64_t frame, const std::string& what);

  Replay replay_;
  ReplayDate date_;
  engine::ManualClock steps_;
  Queue<PauseEvent> pauses_;
  Queue<ScreenEvent> screens_;
  Queue<DateJumpEvent> jumps_;
  Queue<MessageEvent> messages_;
  Queue<std::variant<PointerEvent, KeysEvent>> input_;
  std::vector<AnswerEvent> answers_;
  std::optional<ReplayActivity> activity_;
  std::size_t nextChecksum_ = 0;
  engine::InputState state_;  // as the recording left it
  engine::InputSource* bot_ = nullptr;
  engine::World* world_ = nullptr;
  std::string divergence_;
};

}  // namespace quintara
