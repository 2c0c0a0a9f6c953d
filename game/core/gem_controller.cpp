// The rise of a collected gem and its return to the pool.
#include "game/core/gem_controller.h"

#include "engine/physics/volume.h"
#include "game/core/gem_manager.h"

namespace quintara {

void GemController::GoUp() { StartRoutine(Rise()); }

engine::Routine GemController::Rise() {
  const float duration = 1.0f;
  engine::Transform& t = GetTransform();
  const float startY = t.Position().y;
  const float endY = startY + 4.0f;
  float elapsed = 0.0f;
  while (elapsed < duration * 0.5f) {
    elapsed += GetWorld().GetTime().deltaTime;
    engine::Vec3 p = t.Position();
    p.y = startY + (endY - startY) * std::min(elapsed / (duration * 0.5f), 1.0f);
    t.SetPosition(p);
    co_await engine::NextFrame{};
  }
  // Deactivating stops this routine at its next wait, so the steps after it still run.
  engine::GameObject& gem = Object();
  gem.SetActive(false);
  if (auto* volume = gem.GetComponent<engine::BoxVolume>()) volume->SetEnabled(true);
  t.SetPosition({0, 0, 0});
  if (GemManager* gems = GemManager::Instance(GetWorld())) t.SetParent(&gems->Object());
}

}  // namespace quintara
