// The bot in the character screen: choose, swipe, let the snap settle, buy, select.
#include "game/autoplay/autoplay_shopper.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/character_manager.h"
#include "game/characters/character_scroller.h"
#include "game/core/game_values.h"
#include "game/core/gem_manager.h"

namespace quintara {
namespace {

// The first character not owned after the chosen one, going round the catalogue; -1 when every
// one is owned.
int NextLocked(const CharacterManager& catalogue) {
  const int count = static_cast<int>(catalogue.characters.size());
  if (count == 0) return -1;
  const int chosen = catalogue.ClampedCurrentCharacterIndex();
  for (int step = 1; step <= count; ++step) {
    const int i = (chosen + step) % count;
    if (!catalogue.IsOwned(i)) return i;
  }
  return -1;
}

bool Shown(const engine::Component* c) { return c != nullptr && c->Object().ActiveInHierarchy(); }

}  // namespace

bool AutoplayShopper::WantsToShop(engine::World& world) const {
  const CharacterManager* catalogue = CharacterManager::Instance(world);
  const GemManager* wallet = GemManager::Instance(world);
  return !gaveUp_ && catalogue != nullptr && wallet != nullptr && wallet->CollectedGems() >= GameValues::BallPrice &&
         NextLocked(*catalogue) >= 0;
}

void AutoplayShopper::Sample(engine::InputState& state, engine::World& world, const CharacterScroller& carousel) {
  if (press_.Release(state)) return;
  const CharacterManager* catalogue = CharacterManager::Instance(world);
  if (catalogue == nullptr || carousel.Characters().empty()) return;
  const int count = static_cast<int>(carousel.Characters().size());
  if (visit_ != world.SceneLoadCount()) {
    visit_ = world.SceneLoadCount();
    target_ = NextLocked(*catalogue);
    if (target_ < 0) target_ = catalogue->ClampedCurrentCharacterIndex();
    dragging_ = false;
    engine::log::Info("autoplay: in the character screen for character {}", target_);
  }
  if (target_ < 0 || target_ >= count) return;  // a carousel short of the catalogue: nothing to reach
  const engine::GameObject* target = carousel.Characters()[static_cast<size_t>(target_)].Get();
  if (target == nullptr) return;
  const float offset = target->transform.Position().x - carousel.centerPoint.x;
  const bool inReach = std::abs(offset) < carousel.characterSpace * 0.5f;

  if (dragging_) {
    state.pointerPosition = pointer_;
    if (inReach) {
      // Let go: the snap brings the target the rest of the way.
      state.pointerHeld = false;
      state.pointerUp = true;
      dragging_ = false;
      return;
    }
    // The finger moving left brings the copies on the right towards the centre.
    pointer_.x += offset > 0.0f ? -DRAG_STEP : DRAG_STEP;
    state.pointerHeld = true;
    state.pointerPosition = pointer_;
    return;
  }
  if (!inReach) {
    pointer_ = {static_cast<float>(world.GetScreen().width) * 0.5f,
                static_cast<float>(world.GetScreen().height) * 0.5f};
    engine::PointerPress::Down(state, pointer_);
    dragging_ = true;
    return;
  }
  if (carousel.CurrentCharacter() != target || std::abs(offset) > 1e-3f) return;  // still snapping
  if (Shown(carousel.unlockButton.Get())) {
    // As a player would, once the button has come in and takes a press.
    if (carousel.unlockButton->TakesPresses()) Press(state, carousel.unlockButton.Get());
    return;
  }
  if (Shown(carousel.selectButon.Get())) return Press(state, carousel.selectButon.Get());
  if (Shown(carousel.lockButton.Get())) {
    // Not enough gems after all: back to the chosen character, and no more visits.
    engine::log::Info("autoplay: character {} cannot be paid for; the bot keeps its character", target_);
    gaveUp_ = true;
    target_ = catalogue->ClampedCurrentCharacterIndex();
  }
}

void AutoplayShopper::Press(engine::InputState& state, const engine::Component* button) {
  const auto* rect = button->Object().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  pointer_ = rect->ScreenRect().Centre();
  press_.Press(state, pointer_);
}

}  // namespace quintara
