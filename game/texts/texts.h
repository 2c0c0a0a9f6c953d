// Every text a player reads goes through here: the text of a name in the world's language. The
// language is the world's from its first use on: the device's preferred one until the game
// chooses (the player's stored choice, or the run's --language).
#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/texts/language.h"
#include "game/texts/text_id.h"

namespace quintara {

std::string_view TextIn(Language language, TextId id);
// In the world's language.
std::string_view Localized(engine::World& world, TextId id);

Language CurrentLanguage(engine::World& world);
// Raises LanguageChanged when it is a change.
void SetLanguage(engine::World& world, Language language);
// Raised with the new language; labels that show a named text follow it.
engine::Event<Language>& LanguageChanged(engine::World& world);

}  // namespace quintara
