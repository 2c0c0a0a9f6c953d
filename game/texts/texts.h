// Every text a player reads goes through here: the text of a name in the world's language. From the
// world's first text on, the language is the player's stored choice, else the device's preferred
// one; a run may set another for itself (--language).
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

// Store key of the player's choice: its code ("en", "zh"); absent, the device's language.
inline constexpr const char* LANGUAGE_KEY = "LANGUAGE";

Language CurrentLanguage(engine::World& world);
// For this run only; raises LanguageChanged when it is a change.
void SetLanguage(engine::World& world, Language language);
// The player's choice: stored and written to disk at once, then set.
void ChooseLanguage(engine::World& world, Language language);
// Raised with the new language; labels that show a named text follow it.
engine::Event<Language>& LanguageChanged(engine::World& world);

}  // namespace quintara
