// Reading the catalogue from outside JSON, member by member.
#include "game/services/cross_promotion_data.h"

#include "game/foundation/outside_json.h"

namespace quintara {
namespace {

// Turns catalogue text into a list of games in two stages: the text must parse within the depth
// limit and hold a "games" array, then each object in it becomes one entry through StringMember. A
// broken outer shape refuses the whole catalogue, a broken member just empties its own field.
std::string StringMember(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<CrossPromotionData> CrossPromotionData::FromJson(std::string_view jsonString) {
  const std::optional<nlohmann::json> root = ParseOutsideJson(jsonString, MAX_DEPTH);
  if (!root || !root->is_object()) return std::nullopt;
  auto games = root->find("games");
  if (games == root->end() || !games->is_array()) return std::nullopt;
  CrossPromotionData data;
  data.games.reserve(games->size());
  for (const nlohmann::json& entry : *games) {
    if (!entry.is_object()) continue;
    data.games.push_back({
        .title = StringMember(entry, "title"),
        .description = StringMember(entry, "description"),
        .imageUrl = StringMember(entry, "imageUrl"),
        .url_droid = StringMember(entry, "url_droid"),
        .url_iOS = StringMember(entry, "url_iOS"),
    });
  }
  // An empty array still gives a catalogue, so callers must check for zero games.
  return data;
}

}  // namespace quintara
