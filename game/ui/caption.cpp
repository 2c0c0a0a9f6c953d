// The caption's words and size, written into the label on its object.
#include "game/ui/caption.h"

#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "game/texts/texts.h"
#include "game/ui/label_text.h"

namespace quintara {

// Every refresh goes through Apply, which computes from the stored standard size and not the
// label's current one, so repeated changes never compound: 50 becomes 60 each time, while 64
// stays.
float Caption::SizeFor(engine::World& world, float size) {
  return PlayerSettings::Of(world).LargerText() && size < DISPLAY_SIZE ? size * LARGER_TEXT_SCALE : size;
}

void Caption::Show(TextId shown) {
  text = shown;
  Apply();
}

void Caption::OnEnable() {
  // Catches up with changes missed while disabled, when neither event is connected.
  Apply();
  engine::World& world = GetWorld();
  languageChanged_ = LanguageChanged(world).Add([this](Language) { Apply(); });
  settingsChanged_ = PlayerSettings::Of(world).Changed.Add([this] { Apply(); });
}

void Caption::OnDisable() {
  languageChanged_.Reset();
  settingsChanged_.Reset();
}

void Caption::Apply() {
  engine::Text* label = Object().GetComponent<engine::Text>();
  if (label == nullptr) return;
  engine::World& world = GetWorld();
  // Without a named text the owner's words stay untouched.
  if (text) SetLabelText(label, Localized(world, *text));
  label->fontSize = SizeFor(world, size_);
}

}  // namespace quintara
