// The --screens walk: an offscreen run through every screen a player meets, from the splash to the
// game-over menu, pressing the real buttons through the UI's input path, with one picture of each.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/pointer_press.h"
#include "game/autoplay/autoplay_bot.h"
#include "platform/desktop/desktop_activity.h"

namespace quintara::app {

class ScreensWalk final : public engine::InputSource {
 public:
  // The pictures, in the order the walk takes them.
  static constexpr std::array<const char*, 19> PICTURES = {
      "splash.png",     "start.png",         "settings.png",         "reward.png",     "endless_unlock.png",
      "tip.png",        "game.png",          "resume_countdown.png", "continue.png",   "resume.png",
      "new_best.png",   "shop.png",          "shop_locked.png",      "shop_video.png", "shop_affordable.png",
      "shop_owned.png", "shop_selected.png", "continue_short.png",   "gameover.png"};
  // Beside the pictures: for each picture, the texts drawn on it, in the order they are drawn.
  static constexpr const char* TEXTS = "texts.json";
  // Real seconds the walk waits for a screen before it gives up.
  static constexpr double PATIENCE = 30.0;

  // Writes into `folder`, which exists; `sdk` is the stand-in of the publisher's SDK the game calls,
  // whose videos the walk switches off for the tip and on again (it outlives the walk).
  ScreensWalk(std::string folder, platform::DesktopActivity& sdk);
  ~ScreensWalk() override;

  // Presses (a button down in one frame, up over it in the next) and the bot's taps during a run.
  void Sample(engine::InputState& state, engine::World& world) override;
  // The file to write the frame just drawn to, before it is presented; empty when none is due.
  const std::string& PictureDue() const { return pictureDue_; }
  // `texts`: those drawn on the picture, kept for TEXTS.
  void PictureWritten(bool written, std::vector<std::string> texts);
  // Every picture written, or the walk gave up (said in the log).
  bool Finished() const { return step_ >= steps_.size() || failed_; }
  bool Failed() const { return failed_; }

 private:
  using Ready = std::function<bool(engine::World&)>;
  using Act = std::function<void(engine::World&, engine::InputState&)>;
  struct Step {
    const char* what;  // what the walk waits for, named in the line of a walk that gives up
    Ready ready;       // the screen is up
    double settle;     // real seconds it has to stay up before the act, for its animations
    Act act;           // a press, a picture, a change of the video supply
    bool playing;      // the bot taps while this step waits
  };

  void Wait(const char* what, Ready ready, double settle, Act act, bool playing = false);
  void Picture(const char* what, Ready ready, double settle, const char* file, bool playing = false);
  void Press(const char* what, Ready ready, const char* button, bool playing = false);
  // A tap at a point of the screen given as fractions of its width and height, through the UI.
  void Tap(const char* what, Ready ready, engine::Vec2 at, bool playing = false);
  // The back key, released in one frame.
  void Back(const char* what, Ready ready, bool playing = false);
  // Drags from the middle of the screen to the left, a step a frame, and lets go.
  void Swipe(const char* what, Ready ready, int steps);
  // The character screen's video offer watched to its end, when its lock button is shown: the
  // reward paid and its panel closed by itself.
  void WatchVideoIfLocked();
  void PressButton(engine::World& world, engine::InputState& state, const char* name);
  void GiveUp(const std::string& why);
  void WriteTexts();

  std::string folder_;
  platform::DesktopActivity& sdk_;
  std::vector<Step> steps_;
  size_t step_ = 0;
  double stepSince_ = -1.0;   // real time the current step began
  double readySince_ = -1.0;  // real time its screen was first seen up
  std::string pictureDue_;
  std::vector<std::pair<std::string, std::vector<std::string>>> texts_;  // by picture, in the walk's order
  engine::PointerPress press_;
  int swipeSteps_ = 0;  // held moves of a swipe still to come; then it goes up
  engine::Vec2 swipeAt_{0.0f};
  std::unique_ptr<AutoplayBot> bot_;  // taps during the runs, never presses
  bool failed_ = false;
};

}  // namespace quintara::app
