// What the publisher's SDK shows on a phone, shown by the desktop's stand-in activity in a window:
// a rewarded "video" (a full screen with a countdown, the game's time standing still under it), the
// banner as a strip along the bottom, and the exit dialog that asks whether to quit. While the
// video or the dialog is up the back key is theirs: the game never hears it.
#pragma once

#include <functional>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace platform {

class SdkScreens final : public engine::InputSource {
 public:
  // How long a video plays, in real seconds.
  static constexpr float VIDEO_SECONDS = 3.0f;

  // Added as the world's last input source: screens over the game take the back key from it.
  explicit SdkScreens(engine::World& world);
  ~SdkScreens() override;
  SdkScreens(const SdkScreens&) = delete;
  SdkScreens& operator=(const SdkScreens&) = delete;

  // `watched` runs when the countdown ends. A video asked for while one plays is ignored, as the
  // SDK ignores it.
  void PlayVideo(std::function<void()> watched);
  void ShowBanner(bool shown);
  void AskToQuit();

  bool VideoPlaying() const { return video_ && video_->ActiveInHierarchy(); }
  bool BannerShown() const { return banner_ && banner_->ActiveInHierarchy(); }
  bool AskingToQuit() const { return dialog_ && dialog_->ActiveInHierarchy(); }

  // The countdown and the back key.
  void Sample(engine::InputState& state, engine::World& world) override;

 private:
  void Close(engine::ObjectRef& screen);
  void ShowCountdown();
  void HoldGameTime();
  void ReleaseGameTime();

  engine::World& world_;
  engine::ObjectRef video_, banner_, dialog_;
  engine::Ref<engine::Text> countdown_;
  float videoLeft_ = 0.0f;
  std::function<void()> watched_;
  int holds_ = 0;  // holds of the game's time taken by screens up
};

}  // namespace platform
