// The lookup and the world's language.
#include "game/texts/texts.h"

#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "game/texts/text_table.h"

namespace quintara {
namespace {

class WorldLanguage final : public engine::WorldExtension {
 public:
  explicit WorldLanguage(engine::World& world)
      : language(LanguageFromPreferred(engine::Platform(world).device->PreferredLanguages())) {}

  Language language;
  engine::Event<Language> changed{"LanguageChanged handler"};
};

}  // namespace

std::string_view TextIn(Language language, TextId id) {
  const TextTable& table = language == Language::Chinese ? ChineseTexts() : EnglishTexts();
  const size_t at = static_cast<size_t>(id);
  ENGINE_ASSERT(at < table.size(), "a text id names a text");
  return table[at].text;
}

std::string_view Localized(engine::World& world, TextId id) { return TextIn(CurrentLanguage(world), id); }

Language CurrentLanguage(engine::World& world) { return world.Extension<WorldLanguage>().language; }

void SetLanguage(engine::World& world, Language language) {
  WorldLanguage& current = world.Extension<WorldLanguage>();
  if (current.language == language) return;
  current.language = language;
  current.changed.Raise(language);
}

engine::Event<Language>& LanguageChanged(engine::World& world) { return world.Extension<WorldLanguage>().changed; }

}  // namespace quintara
