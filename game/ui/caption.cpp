// The caption's text, written into the label on its object.
#include "game/ui/caption.h"

#include "engine/ui/text.h"
#include "game/texts/texts.h"
#include "game/ui/label_text.h"

namespace quintara {

void Caption::OnEnable() {
  Show();
  languageChanged_ = LanguageChanged(GetWorld()).Add([this](Language) { Show(); });
}

void Caption::OnDisable() { languageChanged_.Reset(); }

void Caption::Show() { SetLabelText(Object().GetComponent<engine::Text>(), Localized(GetWorld(), text)); }

}  // namespace quintara
