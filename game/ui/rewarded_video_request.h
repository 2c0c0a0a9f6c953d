// A rewarded video asked for from a button, the way every screen asks for one: with no video to be
// had the tip box says so, rising from below; while one is on its way another tap asks for none,
// since a second request would replace the first one's handler (the first video's answer would
// pay the second request, and the second video's none).
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "game/services/ad_manager.h"

namespace quintara {

class RewardedVideoRequest {
 public:
  // The "no video" tip's flight, in anchored units of the canvas, and its game seconds.
  static constexpr engine::Vec2 NO_ADS_FROM{0.0f, -600.0f};
  static constexpr engine::Vec2 NO_ADS_TO{0.0f, -200.0f};
  static constexpr float NO_ADS_SECONDS = 0.3f;

  RewardedVideoRequest() = default;
  // A copied screen (a component copied from a template) has asked for nothing yet.
  RewardedVideoRequest(const RewardedVideoRequest& /*other*/) {}
  RewardedVideoRequest& operator=(const RewardedVideoRequest&) = delete;

  // Whether a video may be asked for now; when not, says why: the tip when no video can be shown,
  // a log line headed by `caller` when one is on its way.
  bool Ready(engine::World& world, std::string_view caller) const;
  // Asks for the video. `handler` is told how it went, once, when it is no longer on its way; it
  // may run after the screen that asked has gone.
  void Ask(engine::World& world, AdManager::ResultHandler handler);
  bool Pending() const { return *pending_; }

 private:
  // Shared with the request's handler, which clears it whether or not its screen is still there.
  std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};

}  // namespace quintara
