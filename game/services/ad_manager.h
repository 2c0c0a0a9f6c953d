// The game's entry point for rewarded videos and analytics events, both asked of the publisher's
// SDK through its facade. On Android it starts the SDK and shows its banner; elsewhere it offers no
// videos and sends nothing. The back key that no screen takes hands the exit to the SDK on every
// platform.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world_event.h"
#include "game/foundation/scene_singleton.h"
#include "game/services/show_result.h"

namespace quintara {

// Reached through GetInstance(world): the one in the open scene, or one made on first use.
class AdManager final : public SceneSingleton<AdManager> {
 public:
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

  // Real seconds a rewarded video may go unanswered before its request is given up.
  static constexpr double ANSWER_TIMEOUT = 60.0;
  // Real seconds after the app comes back to the foreground in which the answer to a video asked
  // for before may still arrive; a request still unanswered then is given up.
  static constexpr double FOREGROUND_GRACE = 2.0;

  using ResultHandler = std::function<void(ShowResult)>;

  // Raised when the back key is released: a screen with something to close, a run to pause or a
  // screen to leave takes it by setting `taken`; when none does, the SDK handles the exit.
  static inline engine::WorldEvent<bool&> BackPressed{"BackPressed handler"};

  // A rewarded video can be shown now (only ever on Android).
  bool IsVideoFlag() const;
  // Plays a rewarded video and tells `resultHandler` how it went: Finished or Failed, once per
  // request, however often the SDK answers it. Nothing happens, and nothing is told, while no
  // video is available.
  void ShowRewardedAds(ResultHandler resultHandler);
  // A rewarded video was asked for and is neither answered nor given up: callers ask for no other
  // meanwhile. A request the SDK leaves unanswered past ANSWER_TIMEOUT, or past FOREGROUND_GRACE
  // after the app comes back to the foreground, is given up (one log line); an answer that comes
  // after that still reaches its handler, once, unless a new request has taken its place.
  bool IsVideoPending() const { return pendingSince_.has_value(); }
  void UserCustomEvent(const std::string& eventName);

  // Lives across scene loads wherever it was made; a later copy removes its own object at once.
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnAppPause(bool paused) override;

 private:
  bool OnAndroid() const;
  void ShowVideo();
  void Log(const std::string& message);

  std::optional<double> pendingSince_;  // real time the pending request went out
  std::optional<double> foregroundAt_;  // real time the app came back while it was pending
};

}  // namespace quintara
