// Animator states, triggers and transitions, advanced on game time.
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"

namespace engine {

namespace {
// Runs a state machine whose states, transitions and triggers refer to each other by index; names
// are looked up when a call comes in, so a state must be added before a transition can name it.
// Each update takes a triggered transition or else advances the clock and looks for an exit, then
// applies the pose for the time reached. Every change of state goes through Enter, which restarts
// the clock but draws nothing itself.
const std::string NO_STATE;
}

int Animator::StateIndex(std::string_view name, const char* what) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  log::Error("animator on \"{}\": {} names unknown state \"{}\", ignored", Object().Name(), what, name);
  return NONE;
}

// Silent on an unknown name, unlike StateIndex, since AddTriggerName expects to meet new ones.
int Animator::TriggerIndex(std::string_view name) const {
  for (size_t i = 0; i < triggerNames_.size(); ++i) {
    if (triggerNames_[i] == name) return static_cast<int>(i);
  }
  return NONE;
}

int Animator::AddTriggerName(std::string_view name) {
  if (const int index = TriggerIndex(name); index != NONE) return index;
  triggerNames_.emplace_back(name);
  // Grows in step with triggerNames_, as one index serves both.
  triggerSet_.push_back(0);
  return static_cast<int>(triggerNames_.size() - 1);
}

void Animator::AddState(std::string name, Apply apply, float duration, bool loop) {
  for (const State& s : states_) {
    ENGINE_CHECK_OR_RETURN(s.name != name, , "animator on \"{}\": state \"{}\" added twice; the first stays",
                           Object().Name(), name);
  }
  // Written as a negation so that NaN is caught as well as negative values.
  if (!(duration >= 0.0f)) {
    log::Error("animator on \"{}\": state \"{}\" has duration {}; 0 used", Object().Name(), name, duration);
    duration = 0.0f;
  }
  states_.push_back({std::move(name), std::move(apply), duration, loop});
  if (current_ == NONE) Enter(0);
}

void Animator::AddTransitionAt(int from, std::string_view trigger, std::string_view to, const char* what) {
  const int target = StateIndex(to, what);
  // Checked before the trigger is registered, so a rejected transition leaves no trigger name
  // behind.
  if (target == NONE) return;
  transitions_.push_back({from, trigger.empty() ? NONE : AddTriggerName(trigger), target});
}

void Animator::AddTransition(std::string_view from, std::string_view trigger, std::string_view to) {
  const int source = StateIndex(from, "a transition");
  if (source == NONE) return;
  ENGINE_CHECK_OR_RETURN(!trigger.empty(), , "animator on \"{}\": transition from \"{}\" has no trigger, ignored",
                         Object().Name(), from);
  AddTransitionAt(source, trigger, to, "a transition");
}

void Animator::AddAnyStateTransition(std::string_view trigger, std::string_view to) {
  ENGINE_CHECK_OR_RETURN(!trigger.empty(), , "animator on \"{}\": any-state transition has no trigger, ignored",
                         Object().Name());
  AddTransitionAt(NONE, trigger, to, "an any-state transition");
}

void Animator::AddExitTransition(std::string_view from, std::string_view to) {
  const int source = StateIndex(from, "an exit transition");
  if (source == NONE) return;
  ENGINE_CHECK_OR_RETURN(!states_[static_cast<size_t>(source)].loop, ,
                         "animator on \"{}\": state \"{}\" loops and never ends; exit transition ignored",
                         Object().Name(), from);
  AddTransitionAt(source, {}, to, "an exit transition");
}

void Animator::SetTrigger(std::string_view trigger) {
  const int index = TriggerIndex(trigger);
  ENGINE_CHECK_OR_RETURN(index != NONE, , "animator on \"{}\": no transition uses trigger \"{}\", ignored",
                         Object().Name(), trigger);
  triggerSet_[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view trigger) {
  if (const int index = TriggerIndex(trigger); index != NONE) triggerSet_[static_cast<size_t>(index)] = 0;
}

void Animator::Play(std::string_view state) {
  // Triggers already set stay set, so the next update may leave this state at once.
  if (const int index = StateIndex(state, "Play"); index != NONE) Enter(index);
}

const std::string& Animator::CurrentStateName() const {
  // The reference points into states_, so adding a state may invalidate it.
  return current_ == NONE ? NO_STATE : states_[static_cast<size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
  if (current_ == NONE) return 0.0f;
  const State& s = states_[static_cast<size_t>(current_)];
  return s.duration > 0.0f ? elapsed_ / s.duration : 1.0f;
}

void Animator::Enter(int state) {
  current_ = state;
  elapsed_ = 0.0f;
  justEntered_ = true;
}

void Animator::OnEnable() {
  std::fill(triggerSet_.begin(), triggerSet_.end(), uint8_t{0});
  if (states_.empty()) return;
  Enter(0);
  // Shown in the middle of a frame (by a click, a delayed call), an object would otherwise be
  // drawn once in whatever pose it was left in before its first update.
  Evaluate();
}

// Clears only the trigger it uses; others stay set for later frames.
int Animator::TakeTriggeredTransition() {
  // Transitions out of the current state before any-state ones.
  for (const int from : {current_, NONE}) {
    for (const Transition& t : transitions_) {
      if (t.from != from || t.trigger == NONE || !triggerSet_[static_cast<size_t>(t.trigger)]) continue;
      triggerSet_[static_cast<size_t>(t.trigger)] = 0;
      return t.to;
    }
  }
  return NONE;
}

int Animator::ExitTarget() const {
  for (const Transition& t : transitions_) {
    if (t.from == current_ && t.trigger == NONE) return t.to;
  }
  return NONE;
}

void Animator::ApplyCurrent(float t) const {
  const State& s = states_[static_cast<size_t>(current_)];
  if (s.apply) s.apply(t);
}

void Animator::Update() {
  if (current_ == NONE) return;
  if (const int next = TakeTriggeredTransition(); next != NONE) {
    Enter(next);
  } else {
    // A state entered by Play or OnEnable gets its first update at time 0, so its opening pose is
    // not skipped.
    if (!justEntered_) elapsed_ += GetWorld().GetTime().deltaTime;
    const State& s = states_[static_cast<size_t>(current_)];
    // A duration of 0 passes at once, as 0 >= 0. With no exit transition the clock runs on and
    // Evaluate holds the pose at 1.
    if (!s.loop && elapsed_ >= s.duration) {
      if (const int exit = ExitTarget(); exit != NONE) {
        ApplyCurrent(1.0f);  // the ending state's last pose, before the next state takes over
        // Time past the end is dropped: a 0.5 s state left at 0.52 starts the next one at 0, not
        // 0.02.
        Enter(exit);
      }
    }
  }
  // Also clears the mark set by an Enter above: that state shows time 0 now and advances from the
  // next update.
  justEntered_ = false;
  Evaluate();
}

void Animator::Evaluate() const {
  if (current_ == NONE) return;
  const State& s = states_[static_cast<size_t>(current_)];
  float t = NormalizedTime();
  // A loop at 2.25 rounds gives 0.25; one of duration 0 reports 1 and so stays at pose 0.
  t = s.loop ? t - std::floor(t) : std::min(t, 1.0f);
  ApplyCurrent(t);
}

}  // namespace engine
