// A bot that plays the way a skilled player would: it looks at the next bridge along the ball's way
// and taps, only from a plane, when that bridge is out of line and a swing will end before the ball
// gets there. It can also go through the screens as a player does, pressing their buttons: a mode
// on the start menu (unlocking the endless mode by video first), a way to pay for a continue, the
// continue prompt, and restart on the game-over menu; with the gems for a character it goes to the
// character screen first and buys one (autoplay_shopper.h). It is an input source, so its taps and
// presses go through the same path as a finger's.
#pragma once

#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/pointer_press.h"
#include "game/autoplay/autoplay_shopper.h"
#include "game/core/game_event.h"

namespace engine {
class GameObject;
}

namespace quintara {

class GameManager;
class PlayerController;
class UIManager;

// How the bot answers a continue offer.
enum class BotContinue {
  Best,     // by gems when it can pay, by video otherwise
  Gems,     // by gems only
  Video,    // by video only
  Decline,  // never continues
};

struct AutoplayDesc {
  GameMode mode = GameMode::Simple;
  bool startRuns = true;        // go through the screens: start runs, answer offers, restart after game over
  int stopTappingAtScore = -1;  // >= 0: no taps from that score on, so the run ends in a fall
  BotContinue continueBy = BotContinue::Best;
  bool claimRewards = true;  // on the start menu, first claim the daily reward and the gift that are due
  bool shop = true;          // at the start menu with the gems for a character, buy the next locked one
};

class AutoplayBot final : public engine::InputSource {
 public:
  // Frames the bot waits for a continue it paid for before it declines (a failed video).
  static constexpr int OFFER_PATIENCE_FRAMES = 30;

  // Plays in `world` (as one of its input sources) and counts that world's falls, game overs and
  // rewards from now on.
  AutoplayBot(engine::World& world, const AutoplayDesc& desc);
  void Sample(engine::InputState& state, engine::World& world) override;

  int RunsStarted() const { return runsStarted_; }
  int Falls() const { return falls_; }
  int ContinuesByGems() const { return continuesByGems_; }
  int ContinuesByVideo() const { return continuesByVideo_; }
  int GameOvers() const { return gameOvers_; }
  int RewardsCredited() const { return rewardsCredited_; }
  // Claims the bot made that paid: gifts of the series, daily rewards.
  int GiftsClaimed() const { return giftsClaimed_; }
  int DailyRewardsClaimed() const { return dailyRewardsClaimed_; }

 private:
  enum class Choice { None, Gems, Video };

  bool WantsTap(engine::World& world, GameManager& gm, PlayerController& ball) const;
  // The button to press on the screen shown now; null when there is none to press.
  engine::GameObject* ButtonToPress(engine::World& world, UIManager& ui, GameManager& gm);
  engine::GameObject* AnswerOffer(engine::World& world, UIManager& ui, GameManager& gm);
  // On the start menu: the daily reward when it is due, else the gift when it is ready.
  engine::GameObject* ClaimToPress(engine::World& world, UIManager& ui);
  void CountClaims(engine::World& world);
  void Press(engine::InputState& state, engine::GameObject& button);

  AutoplayDesc desc_;
  GameMode playMode_;  // the mode asked for, or Normal once the endless mode proves locked for good
  int runsStarted_ = 0;
  int falls_ = 0;
  int continuesByGems_ = 0;
  int continuesByVideo_ = 0;
  int gameOvers_ = 0;
  int rewardsCredited_ = 0;
  int giftsClaimed_ = 0;
  int dailyRewardsClaimed_ = 0;
  // A claim pressed and not seen to pay yet; one that never pays is not pressed again until the
  // scene loads again.
  bool dailyPressed_ = false;
  bool giftPressed_ = false;
  size_t giftsBeforePress_ = 0;
  int sceneLoad_ = -1;
  bool wasRunning_ = false;
  bool startPressed_ = false;     // a mode button was pressed and its run has not started yet
  bool restartPressed_ = false;   // in this scene load
  Choice choice_ = Choice::None;  // how the open offer was answered
  int offerFrames_ = 0;           // frames since the offer was answered
  bool declined_ = false;
  engine::PointerPress press_;
  AutoplayShopper shopper_;
  engine::Connection fall_;
  engine::Connection gameOver_;
  engine::Connection rewardCredited_;
};

}  // namespace quintara
