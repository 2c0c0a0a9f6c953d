// The game's entry point for rewarded videos and analytics events. Events go to the publisher's
// SDK through the phone's activity; until the SDK plays videos, the world's video supply (the
// desktop's --video) stands in for it.
#pragma once

#include <functional>
#include <string>

#include "game/foundation/scene_singleton.h"
#include "game/services/show_result.h"

namespace quintara {

// How requested videos are answered while nothing plays them.
enum class VideoSupply {
  None,       // no video can be shown: IsVideoFlag is false and requests are dropped
  Available,  // a requested video finishes
  Fail,       // videos look available, and every one fails
};

// Reached through GetInstance(world): the one in the open scene, or one made on first use.
class AdManager final : public SceneSingleton<AdManager> {
 public:
  using ResultHandler = std::function<void(ShowResult)>;

  static constexpr const char* CLASS_NAME = "AdManager";
  static constexpr const char* SELECT_BALL_ADS = "select_ball_ads";
  static constexpr const char* LIFE_1_ADS = "life_1_ads";
  static constexpr const char* LIFE_2_ADS = "life_2_ads";
  static constexpr const char* ENDLESS_ADS = "endless_ads";
  static constexpr const char* GIFT_RECEIVE = "gift_receive";
  static constexpr const char* LEVEL_1 = "level_1";
  static constexpr const char* LEVEL_2 = "level_2";
  static constexpr const char* LEVEL_3 = "level_3";
  static constexpr const char* CONVERY_COST_DIAMOND = "convery_cost_diamond";
  static constexpr const char* UNLUCK_BALL_COST_DIAMOND = "unluck_ball_cost_diamond";

  VideoSupply videoSupply = VideoSupply::None;

  // True only when a rewarded video can be shown now.
  bool IsVideoFlag() const;
  // Plays a rewarded video and reports its outcome to `resultHandler` on a later frame; nothing
  // (and no call) when no video can be shown. The handler stays assigned until the next request
  // replaces it, so a later answer reaches it too.
  void ShowRewardedAds(ResultHandler resultHandler);
  void UserCustomEvent(const std::string& eventName);

  // Lives across scene loads wherever it was made.
  void OnCreate() override;

 private:
  void ShowVideo();
  void OnVideoCallBack(bool succeeded);

  ResultHandler videoHandler_;
};

}  // namespace quintara
