// The UI manager of the main scene. Until the screens land this keeps the interface the game flow
// calls (the continue offer, the image whose colour follows the theme), shows the score and a hint,
// and lets a tap start a run and, after game over, restart the scene, so the game can be played
// without menus.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_event.h"

namespace quintara {

class UIManager final : public engine::ComponentOf<UIManager> {
 public:
  // Mode of the runs a tap starts (the desktop's --mode).
  static inline int startMode = 0;

  engine::Ref<engine::Image> continueByAdImage;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> hintText;
  int continueOffers = 0;

  void ShowContinueLostGameUI() { ++continueOffers; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Phase { Waiting, Running, Over, Restarting };
  void ShowHint(const char* hint);
  Phase phase_ = Phase::Waiting;
  // Held while active.
  engine::Connection newGameEvent_;
  engine::Connection scoreUpdated_;
};

}  // namespace quintara
