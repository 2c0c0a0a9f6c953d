// Poses for the animator states of the screens: a punch, a breath, a fade-in, a turn. Each is an
// apply function for engine::Animator::AddState that holds its object by handle, so a pose whose
// object has gone does nothing. With the player's reduced motion each is decoration that keeps
// still: a punch, a breath and a turn rest, a fade-in and a burst are at their end at once; the
// states keep their timing.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/animator.h"

namespace quintara::motion {

// Scale 1 up to `peak` and back over the state: a quick rise in its first quarter, an easy settle.
engine::Animator::Apply Punch(engine::GameObject& target, float peak);
// Scale breathing between 1 and 1 + `amount` every `period` seconds. It keeps time on the world's
// real clock, not the state's, so a state that a trigger set every frame restarts keeps breathing.
engine::Animator::Apply Breathe(engine::GameObject& target, float amount, float period);
// Every graphic of the panel and below goes from see-through to its own alpha, and the panel from
// `fromScale` to its size with a small overshoot. Its own alphas are those the graphics have when
// the pose is made, so make it once the panel is built; nested fades then never take each other's
// passing alpha for their own, and at the end each graphic is exactly its own again.
engine::Animator::Apply FadeIn(engine::GameObject& panel, float fromScale);
// A flare: from `fromScale` out to `toScale` while every graphic of it fades from its own alpha to
// nothing (made once it is built, as FadeIn). Only for plain fills: a picture is drawn again at
// each new size.
engine::Animator::Apply Burst(engine::GameObject& target, float fromScale, float toScale);
// `turns` full turns clockwise on the screen over the state; a looping state turns for ever.
engine::Animator::Apply Turn(engine::GameObject& target, float turns);
// Scale 1 and no turn: the pose of a state that rests.
engine::Animator::Apply Rest(engine::GameObject& target);

}  // namespace quintara::motion
