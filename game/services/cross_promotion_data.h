// The cross-promotion catalogue as downloaded: {"games": [{"title": ..., "description": ...,
// "imageUrl": ..., "url_droid": ..., "url_iOS": ...}, ...]}.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/services/cross_promotion_game.h"

namespace quintara {

struct CrossPromotionData {
  // Far beyond the catalogue's own three levels; deeper text is refused before it is parsed.
  static constexpr int MAX_DEPTH = 8;

  std::vector<CrossPromotionGame> games;

  // Members are matched by their exact names; other members are ignored, and a member that is
  // missing or not a string reads as empty. An entry that is not an object is left out. Nothing
  // when the text is not JSON (see ParseOutsideJson), is not an object, or has no "games" array.
  static std::optional<CrossPromotionData> FromJson(std::string_view jsonString);
};

}  // namespace quintara
