// Game-wide values: the gem price of a character and whether the banner ad is loaded.
#pragma once

namespace quintara {

struct GameValues {
  static inline int BallPrice = 200;
  static inline bool AdsEnabled = true;
};

}  // namespace quintara
