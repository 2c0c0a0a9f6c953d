// The poses' curves and what each one touches.
#include "game/ui/ui_motion.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "game/settings/player_settings.h"

namespace quintara::motion {
namespace {

using engine::GameObject;
using engine::ObjectRef;

void SetScale(GameObject& object, float scale) {
  const engine::Vec3 s(scale, scale, 1.0f);
  // Written only when the value differs, so a pose held at its end does not touch the transform
  // again each time it is applied.
  if (object.transform.LocalScale() != s) object.transform.SetLocalScale(s);
}

// With reduced motion, decoration keeps still: a pose shows its end at once.
bool Still(GameObject& object) { return PlayerSettings::Of(object.GetWorld()).ReducedMotion(); }

// Depth first, the object's own graphics before its children's. It appends to the list and never
// clears it.
void CollectGraphics(GameObject& object, std::vector<engine::Ref<engine::Graphic>>& out) {
  for (const auto& c : object.Components()) {
    if (auto* graphic = engine::ComponentCast<engine::Graphic>(c.get())) out.emplace_back(graphic);
  }
  for (GameObject* child : object.transform.Children()) CollectGraphics(*child, out);
}

}  // namespace

// Rises to the peak over the first quarter and settles back to 1 over the rest. With a peak of
// 1.2, t = 0.125 gives an eased 0.75 and a scale of 1.15, t = 0.25 gives 1.2 and t = 1 gives 1.
engine::Animator::Apply Punch(GameObject& target, float peak) {
  return [ref = ObjectRef(&target), peak](float t) {
    GameObject* object = ref.Get();
    if (object == nullptr) return;
    if (Still(*object)) return SetScale(*object, 1.0f);
    constexpr float RISE = 0.25f;
    const float up = t < RISE ? engine::EvaluateEase(engine::Ease::OutQuad, t / RISE)
                              : 1.0f - engine::EvaluateEase(engine::Ease::InOutCirc, (t - RISE) / (1.0f - RISE));
    SetScale(*object, 1.0f + (peak - 1.0f) * up);
  };
}

// Ignores t and follows the unscaled clock, so objects with the same period swell in step. With
// amount 0.1 and period 2, a clock of 2.5 gives phase 0.25, wave 0.5 and scale 1.05.
engine::Animator::Apply Breathe(GameObject& target, float amount, float period) {
  return [ref = ObjectRef(&target), amount, period](float /*t*/) {
    GameObject* object = ref.Get();
    // Written as a negation so that a NaN period is turned away along with zero and negative ones.
    if (object == nullptr || !(period > 0.0f)) return;
    if (Still(*object)) return SetScale(*object, 1.0f);
    const double phase = std::fmod(object->GetWorld().GetTime().unscaledTime / period, 1.0);
    const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(2.0 * std::numbers::pi * phase));
    SetScale(*object, 1.0f + amount * wave);
  };
}

// The alphas are recorded by this call, not at the first pose: made halfway through another fade,
// it would take the dimmed values as full. Graphics added later are not faded.
engine::Animator::Apply FadeIn(GameObject& panel, float fromScale) {
  struct Faded {
    engine::Ref<engine::Graphic> graphic;
    float alpha;
  };
  std::vector<engine::Ref<engine::Graphic>> graphics;
  CollectGraphics(panel, graphics);
  std::vector<Faded> faded;
  faded.reserve(graphics.size());
  for (const auto& g : graphics) faded.push_back({g, g->color.a});
  return [ref = ObjectRef(&panel), fromScale, faded = std::move(faded)](float t) {
    GameObject* object = ref.Get();
    if (object == nullptr) return;
    if (Still(*object)) t = 1.0f;
    const float shown = engine::EvaluateEase(engine::Ease::OutQuad, t);
    for (const Faded& f : faded) {
      if (engine::Graphic* graphic = f.graphic.Get()) graphic->color.a = t >= 1.0f ? f.alpha : f.alpha * shown;
    }
    // OutBack runs past 1 before it settles, so a panel growing from below full size briefly
    // exceeds it.
    SetScale(*object, fromScale + (1.0f - fromScale) * engine::EvaluateEase(engine::Ease::OutBack, t));
  };
}

// Ends at toScale with every recorded graphic at alpha 0, and nothing here brings the alphas back.
// Halfway through, an alpha of 0.8 is down to 0.4.
engine::Animator::Apply Burst(GameObject& target, float fromScale, float toScale) {
  std::vector<engine::Ref<engine::Graphic>> graphics;
  CollectGraphics(target, graphics);
  std::vector<std::pair<engine::Ref<engine::Graphic>, float>> own;
  own.reserve(graphics.size());
  for (const auto& g : graphics) own.emplace_back(g, g->color.a);
  return [ref = ObjectRef(&target), fromScale, toScale, own = std::move(own)](float t) {
    GameObject* object = ref.Get();
    if (object == nullptr) return;
    if (Still(*object)) t = 1.0f;  // spent at once: no flare
    SetScale(*object, fromScale + (toScale - fromScale) * engine::EvaluateEase(engine::Ease::OutQuad, t));
    const float left = 1.0f - engine::EvaluateEase(engine::Ease::InOutCirc, t);
    for (const auto& [g, alpha] : own) {
      if (engine::Graphic* graphic = g.Get()) graphic->color.a = alpha * left;
    }
  };
}

engine::Animator::Apply Turn(GameObject& target, float turns) {
  return [ref = ObjectRef(&target), turns](float t) {
    GameObject* object = ref.Get();
    if (object == nullptr) return;
    // Held at the start, not the end: a quarter turn would otherwise leave the object tilted by 90
    // degrees.
    if (Still(*object)) t = 0.0f;
    object->transform.SetLocalEulerAngles({0.0f, 0.0f, -360.0f * turns * t});
  };
}

// Undoes scale and rotation whatever t is, but leaves alphas as a fade or burst left them.
engine::Animator::Apply Rest(GameObject& target) {
  return [ref = ObjectRef(&target)](float /*t*/) {
    GameObject* object = ref.Get();
    if (object == nullptr) return;
    SetScale(*object, 1.0f);
    if (object->transform.LocalEulerAngles() != engine::Vec3(0.0f)) object->transform.SetLocalEulerAngles({});
  };
}

}  // namespace quintara::motion
