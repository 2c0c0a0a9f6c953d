// The lookup and the world's language.
#include "game/texts/texts.h"

#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "engine/store/world_store.h"
#include "game/texts/text_table.h"

namespace quintara {
namespace {

// The stored choice; a code the game does not speak is logged and the device's language used.
Language StartingLanguage(engine::World& world) {
  engine::KeyValueStore& store = engine::Store(world);
  if (store.HasKey(LANGUAGE_KEY)) {
    const std::string code = store.GetString(LANGUAGE_KEY);
    if (const std::optional<Language> chosen = LanguageFromCode(code)) return *chosen;
    engine::log::Error("texts: the stored \"{}\" is not a language of the game (en, zh); the device's is used",
                       LANGUAGE_KEY);
  }
  // Reached with no stored choice or an unknown code; the unknown code stays in the store until a
  // new choice overwrites it.
  return LanguageFromPreferred(engine::Platform(world).device->PreferredLanguages());
}

// Keeps the language and its event together for one world. The store is read only in the
// constructor, so a later change has to come through SetLanguage.
class WorldLanguage final : public engine::WorldExtension {
 public:
  explicit WorldLanguage(engine::World& world) : language(StartingLanguage(world)) {}

  Language language;
  engine::Event<Language> changed{"LanguageChanged handler"};
};

}  // namespace

std::string_view TextIn(Language language, TextId id) {
  const TextTable& table = language == Language::Chinese ? ChineseTexts() : EnglishTexts();
  // The id is the index itself, which holds because the tables keep the order of TextId; COUNT
  // would fail the check below.
  const size_t at = static_cast<size_t>(id);
  ENGINE_ASSERT(at < table.size(), "a text id names a text");
  return table[at].text;
}

std::string_view Localized(engine::World& world, TextId id) { return TextIn(CurrentLanguage(world), id); }

Language CurrentLanguage(engine::World& world) { return world.Extension<WorldLanguage>().language; }

void SetLanguage(engine::World& world, Language language) {
  WorldLanguage& current = world.Extension<WorldLanguage>();
  if (current.language == language) return;
  // Set before the event is raised, because handlers such as Caption's read the language back
  // through Localized.
  current.language = language;
  current.changed.Raise(language);
}

void ChooseLanguage(engine::World& world, Language language) {
  engine::KeyValueStore& store = engine::Store(world);
  // Stored before SetLanguage, which returns early when the language is already current: a
  // language set for this run only can still become the stored choice.
  store.SetString(LANGUAGE_KEY, LanguageCode(language));
  store.Flush();
  SetLanguage(world, language);
}

engine::Event<Language>& LanguageChanged(engine::World& world) { return world.Extension<WorldLanguage>().changed; }

}  // namespace quintara
