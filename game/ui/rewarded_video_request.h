// Whether a rewarded video may be asked for from a button now, the way every screen asks for one:
// with no video to be had the tip box says so, rising from below; while one is on its way
// (AdManager::IsVideoPending) another tap asks for none, since a second request would replace the
// first one's handler (the first video's answer would pay the second request, and the second
// video's none). One the SDK never answers is given up by the AdManager.
#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace quintara {

class RewardedVideoRequest {
 public:
  // The "no video" tip's flight, in anchored units of the canvas, and its game seconds.
  static constexpr engine::Vec2 NO_ADS_FROM{0.0f, -600.0f};
  static constexpr engine::Vec2 NO_ADS_TO{0.0f, -200.0f};
  static constexpr float NO_ADS_SECONDS = 0.3f;

  // True when a video may be asked for now; else says why: the tip when no video can be shown, a
  // log line headed by `caller` when one is on its way.
  static bool Ready(engine::World& world, std::string_view caller);
};

}  // namespace quintara
