// A label that shows a named text in the player's language, and follows the language while it is
// enabled (one hidden through a change catches up when it is shown).
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/texts/text_id.h"

namespace quintara {

class Caption final : public engine::ComponentOf<Caption> {
 public:
  explicit Caption(TextId shown) : text(shown) {}

  TextId text;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();

  engine::Connection languageChanged_;  // held while enabled
};

}  // namespace quintara
