// The theme colour copied onto the accent once a frame, after the game flow's change of it.
#include "game/ui/theme_accent.h"

#include "game/core/game_manager.h"

namespace quintara {

void ThemeAccent::Apply() {
  const GameManager* gm = GameManager::Instance(GetWorld());
  if (gm == nullptr) return;
  engine::Graphic* graphic = target.Get();
  if (graphic == nullptr) graphic = Object().GetComponent<engine::Graphic>();
  if (graphic == nullptr) return;
  const engine::Color theme = gm->AccentColor();
  graphic->color = {theme.r, theme.g, theme.b, graphic->color.a};
}

}  // namespace quintara
