// The count-in before a run goes on, after the pause screen and after a continue: 3, 2, 1 over
// SECONDS of real time while game time stands still, so the player's finger is ready before the
// ball rolls again. A tap ends it early; that tap is the count-in's alone (its object catches it
// over the whole screen), so it swings no bridge.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace quintara {

class CountIn final : public engine::ComponentOf<CountIn> {
 public:
  static constexpr float SECONDS = 1.5f;
  static constexpr int FROM = 3;           // the first number shown, one digit; each shows SECONDS / FROM
  static constexpr float RING_POP = 1.5f;  // the ring's scale as a number comes, settling to 1

  engine::Ref<engine::Text> number;
  engine::ObjectRef ring;  // behind the number

  // Shows the count-in on its object and holds game time; one under way starts over.
  void Begin();
  // Hides it and lets game time go on; nothing when none is under way.
  void End();
  bool Counting() const { return holding_; }

  void Update() override;
  // Hidden with its screen (a scene load, a screen switched off): the hold goes with it.
  void OnDisable() override;

 private:
  void ShowNumber();

  float left_ = 0.0f;  // real seconds
  bool holding_ = false;
};

}  // namespace quintara
