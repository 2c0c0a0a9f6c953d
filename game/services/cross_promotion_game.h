// One entry of the cross-promotion catalogue: another game of the same maker.
#pragma once

#include <string>

namespace quintara {

struct CrossPromotionGame {
  std::string title;
  std::string description;
  std::string imageUrl;   // the picture shown in the popup
  std::string url_droid;  // the game's page for Android
  std::string url_iOS;    // and for iOS
};

}  // namespace quintara
