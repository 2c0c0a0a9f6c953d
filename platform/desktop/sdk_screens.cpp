// The SDK's screens on desktop play.
#include "platform/desktop/sdk_screens.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/world_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop/desktop_screen.h"

namespace platform {
namespace {

constexpr float BANNER_HEIGHT = 100.0f;  // a phone banner's height on the 1280-pixel-high canvas

// `x` and the fixed -90 are offsets from the parent's centre.
void AddDialogButton(engine::World& world, engine::GameObject& parent, const char* label, float x,
                     const engine::Color& color, std::function<void()> click) {
  engine::GameObject& o = world.CreateObject(label, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {220.0f, 96.0f};  // a finger's target on a phone
  rect.anchoredPosition = {x, -90.0f};
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = 45.0f;
  o.AddComponent<engine::Button>().onClick.AddListener(std::move(click));
  AddServiceLabel(world, o, label, 40.0f, 0.0f);
}

}  // namespace

SdkScreens::SdkScreens(engine::World& world) : world_(world) { world_.GetInput().AddSource(this); }

SdkScreens::~SdkScreens() {
  world_.GetInput().RemoveSource(this);
  // Screens destroyed during a video or the exit dialog still hold the game's time; without this
  // it would stay stopped in a world that lives on.
  for (; holds_ > 0; --holds_) world_.GetTime().Release();
}

// The video and the dialog can be up together and each takes its own hold, so closing one must not
// give back the other's.
void SdkScreens::HoldGameTime() {
  ++holds_;
  world_.GetTime().Hold();
}

void SdkScreens::ReleaseGameTime() {
  // Only holds taken here are given back, never one that other code has on the same clock.
  if (holds_ == 0) return;
  --holds_;
  world_.GetTime().Release();
}

void SdkScreens::Close(engine::ObjectRef& screen) {
  if (screen) world_.Destroy(screen.Get());
  screen.Reset();
}

void SdkScreens::PlayVideo(std::function<void()> watched) {
  // A second video would take another hold and overwrite the first one's handle and callback.
  if (VideoPlaying()) {
    engine::log::Info("sdk: a video is playing already; this request is ignored");
    return;
  }
  const ServiceScreen screen = MakeServiceScreen(world_, {.name = "(sdk video)", .backdrop = {0.0f, 0.0f, 0.0f, 1.0f}});
  AddServiceLabel(world_, screen.backdrop, "VIDEO", 72.0f, 80.0f);
  countdown_ = &AddServiceLabel(world_, screen.backdrop, "", 120.0f, -80.0f);
  screen.canvas.SetActive(true);
  video_ = &screen.canvas;
  videoLeft_ = VIDEO_SECONDS;
  ShowCountdown();
  watched_ = std::move(watched);
  HoldGameTime();
  engine::log::Info("sdk: playing a rewarded video of {:g} s", VIDEO_SECONDS);
}

void SdkScreens::ShowCountdown() {
  // Rounded up, so 2.4 s left shows 3 and 0 appears only when the time is over; a last step below
  // zero is shown as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(videoLeft_, 0.0f)));
  if (engine::Text* label = countdown_.Get()) label->text = std::to_string(seconds);
}

void SdkScreens::ShowBanner(bool shown) {
  // The strip is built at the first call, even one that hides it, and afterwards only switched on
  // and off.
  if (!banner_) {
    const ServiceScreen strip = MakeServiceScreen(
        world_, {.name = "(sdk banner)", .backdrop = {0.93f, 0.93f, 0.93f, 1.0f}, .stripHeight = BANNER_HEIGHT});
    engine::Text& label = AddServiceLabel(world_, strip.backdrop, "AD BANNER", 36.0f, 0.0f);
    label.color = {0.2f, 0.2f, 0.2f, 1.0f};
    banner_ = &strip.canvas;
  }
  banner_->SetActive(shown);
}

void SdkScreens::AskToQuit() {
  // Asking again while the dialog is up must not stack a second one with a second hold.
  if (AskingToQuit()) return;
  const ServiceScreen screen = MakeServiceScreen(world_, {.name = "(sdk exit)", .backdrop = {0.0f, 0.0f, 0.0f, 0.6f}});
  engine::GameObject& card = world_.CreateObject("Card", &screen.backdrop);
  card.AddComponent<engine::RectTransform>().sizeDelta = {560.0f, 360.0f};
  auto& cardImage = card.AddComponent<engine::Image>();
  cardImage.color = {0.16f, 0.17f, 0.23f, 1.0f};
  cardImage.cornerRadius = 32.0f;
  AddServiceLabel(world_, card, "Quit the game?", 48.0f, 80.0f);
  // Centres at -125 and 125 with a width of 220 leave 30 between the two buttons.
  AddDialogButton(world_, card, "Quit", -125.0f, {0.85f, 0.33f, 0.30f, 1.0f}, [this] {
    engine::log::Info("sdk: the player quits");
    // The store is flushed before the world is told to quit, so what the game has set is written
    // first.
    engine::Store(world_).Flush();
    world_.Quit();
  });
  AddDialogButton(world_, card, "Stay", 125.0f, {0.30f, 0.70f, 0.45f, 1.0f}, [this] {
    Close(dialog_);
    ReleaseGameTime();
  });
  screen.canvas.SetActive(true);
  dialog_ = &screen.canvas;
  HoldGameTime();
}

void SdkScreens::Sample(engine::InputState& state, engine::World& world) {
  constexpr auto BACK = static_cast<size_t>(engine::Key::Escape);
  // Read before the next line clears it, as the dialog still needs to know of the press.
  const bool back = state.keyUp[BACK];
  // During a video alone the key is swallowed and does nothing: the video can't be skipped. With
  // both up it closes the dialog and the video runs on.
  if (VideoPlaying() || AskingToQuit()) state.keyUp[BACK] = false;
  if (AskingToQuit() && back) {  // the back key answers "stay"
    Close(dialog_);
    ReleaseGameTime();
  }
  if (!VideoPlaying()) return;
  // Game time stands still; the video runs on real time, this frame's step included.
  videoLeft_ -= world.GetTime().unscaledDeltaTime;
  ShowCountdown();
  if (videoLeft_ > 0.0f) return;
  Close(video_);
  ReleaseGameTime();
  // The video is closed and its hold released before the callback runs, so the callback may start
  // another video without being ignored. Moving the callback out first keeps it alive while
  // PlayVideo sets watched_ anew.
  if (std::function<void()> watched = std::move(watched_)) watched();
}

}  // namespace platform
