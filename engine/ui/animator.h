// An animation controller whose states and transitions are defined in code: each state applies its
// animation at a normalised time, triggers move between states.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

// The first state added is the entry state. A state runs for `duration` seconds of game time and
// its apply function gets t in 0..1 every frame (a loop wraps, a one-shot holds at 1). A trigger
// stays set until a transition uses it, even one that only becomes possible in a later state, or
// until it is reset. Transitions out of the current state are tried first, then any-state ones,
// each in the order added; at most one is taken per frame. When the object is activated again
// the animator starts over in the entry state with no triggers set, showing its first pose at once.
// Apply functions are kept as long as the animator: capture what they animate as Refs if that
// may be destroyed first.
class Animator final : public ComponentOf<Animator> {
 public:
  using Apply = std::function<void(float t)>;

  void AddState(std::string name, Apply apply, float duration, bool loop);
  void AddTransition(std::string_view from, std::string_view trigger, std::string_view to);
  // Taken from whatever state is current (that one included, which then starts over).
  void AddAnyStateTransition(std::string_view trigger, std::string_view to);
  // Taken with no trigger once `from`, a state that does not loop, has run its duration.
  void AddExitTransition(std::string_view from, std::string_view to);

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  // Starts a state from its beginning.
  void Play(std::string_view state);
  // Applies the current state's pose at its present time without advancing it (an update by 0 s),
  // so a state just played shows its first pose in the same frame.
  void Evaluate() const;

  // Empty before any state is added.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Seconds in the current state over its duration: past 1 once a loop has gone round or a
  // one-shot has ended.
  float NormalizedTime() const;

  void OnEnable() override;
  void Update() override;

 private:
  static constexpr int NONE = -1;
  struct State {
    std::string name;
    Apply apply;
    float duration;
    bool loop;
  };
  struct Transition {
    int from;     // NONE: any state
    int trigger;  // NONE: when `from` ends
    int to;
  };

  int StateIndex(std::string_view name, const char* what) const;
  int TriggerIndex(std::string_view name) const;
  int AddTriggerName(std::string_view name);
  void AddTransitionAt(int from, std::string_view trigger, std::string_view to, const char* what);
  int TakeTriggeredTransition();
  int ExitTarget() const;
  void Enter(int state);
  void ApplyCurrent(float t) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggerNames_;
  std::vector<uint8_t> triggerSet_;  // per trigger name
  int current_ = NONE;
  float elapsed_ = 0.0f;
  bool justEntered_ = false;  // entered since the last update: its clock starts next frame
};

}  // namespace engine
