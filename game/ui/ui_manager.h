// The UI manager of the main scene: the start menu, the header, the continue offer, the game-over
// menu, the reward panel, the endless-mode unlock and the sound and music switches. It follows the
// game events and the score, rewrites the header every frame, and turns button presses into calls
// on the game flow, the gem wallet, the ads facade and the sound manager.
//
// [SECTION] scene references  [SECTION] screens  [SECTION] buttons  [SECTION] lifecycle
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_event.h"
#include "game/foundation/time_span.h"

namespace quintara {

class CountIn;
class GameManager;
class PriceTag;

class UIManager final : public engine::ComponentOf<UIManager> {
 public:
  static constexpr const char* ENDLESS_MODE = "Endless_Mode";  // store key: 1 once unlocked
  static constexpr const char* LOCK_ICON_NAME = "luck";        // the endless button's lock icon
  static constexpr int CONTINUE_PRICE_PER_FALL = 50;           // gems
  static constexpr float GAME_OVER_UI_DELAY = 0.5f;            // game seconds after the event
  static constexpr float RESTART_DELAY = 0.2f;
  static constexpr int DAILY_REWARD_INTERVAL = 1800;  // seconds until the next daily reward
  static constexpr const char* SHOP_SCENE = "Shop";
  // The tips that say why a tap did nothing, long enough in flight to be read: the gems short of a
  // continue (under its card, above the SDK's banner), the time left until the daily reward.
  static constexpr engine::Vec2 GEMS_SHORT_FROM{0.0f, -495.0f};
  static constexpr engine::Vec2 GEMS_SHORT_TO{0.0f, -455.0f};
  static constexpr engine::Vec2 DAILY_REWARD_IN_FROM{0.0f, -600.0f};
  static constexpr engine::Vec2 DAILY_REWARD_IN_TO{0.0f, -200.0f};
  static constexpr float TIP_SECONDS = 1.6f;
  static constexpr float MUTED_ALPHA = 0.45f;  // the music switch while the mute silences it

  // The world's UI manager; null when its scene is not loaded.
  static UIManager* Instance(engine::World& world);

  // [SECTION] scene references (set by the scene)
  engine::Ref<GameManager> gameManager;
  engine::ObjectRef mainCanvas;  // holds every screen
  engine::ObjectRef header;
  engine::Ref<engine::Text> score;  // its object carries an Animator with the state "NewScore"
  engine::Ref<engine::Text> bestScore;
  engine::Ref<engine::Text> gold;   // gems owned; its object's Animator "Pop" plays when they grow
  engine::Ref<engine::Text> title;  // hidden by every screen that touches it
  engine::ObjectRef titleHeader;
  engine::ObjectRef tapToStart;
  engine::ObjectRef endlessBtn;  // has the child LOCK_ICON_NAME
  engine::ObjectRef tapToContinue;
  engine::ObjectRef characterSelectBtn;
  engine::ObjectRef RewardBtn;
  engine::ObjectRef leaderboardBtn;  // the start menu's
  engine::ObjectRef menuButtons;
  engine::ObjectRef continueLostGame;  // carries ContinuePanel
  engine::Ref<engine::Text> dailyRewardBtnText;
  engine::ObjectRef dailyRewardBtn;  // its Animator has the triggers "activate" and "deactivate"
  engine::ObjectRef rewardUI;        // carries RewardUIController
  engine::ObjectRef videoPanel;
  engine::ObjectRef soundOffBtn;
  engine::ObjectRef soundOnBtn;
  engine::ObjectRef musicOnBtn;
  engine::ObjectRef musicOffBtn;
  engine::ObjectRef soundButtons;
  engine::ObjectRef musicButtons;
  engine::ObjectRef settingsBtn;                 // the start menu's gear, shown and hidden with the sound switches
  engine::Ref<engine::Image> continueByAdImage;  // tinted with the theme by the game flow
  engine::Ref<PriceTag> continuePrice;           // the continue's gem button, drawn for the wallet
  engine::Ref<CountIn> countIn;                  // before a run goes on after a pause or a continue
  // The game-over card: the run's score, the best, the gems picked up in the run, and the banner
  // of a new best.
  engine::Ref<engine::Text> runScore;
  engine::Ref<engine::Text> runBest;
  engine::Ref<engine::Text> runGems;
  engine::ObjectRef newBest;
  // Looked up once before the first frame.
  engine::Ref<engine::Animator> scoreAnimator;
  engine::Ref<engine::Animator> dailyRewardAnimator;
  engine::Ref<engine::Animator> goldAnimator;

  // [SECTION] screens: each only switches scene objects on or off.
  void Reset();
  void ShowStartUI();
  void ShowGameUI();
  // Opens the continue offer, which stays open until the first grant or the game over.
  void ShowContinueLostGameUI();
  void ShowResumeUI();
  void ShowGameOverUI();
  void ShowRewardUI(int reward);
  void HideRewardUI();
  void HideVideoPanel();
  void UpdateMuteButtons();
  void UpdateMusicButtons();

  // [SECTION] buttons
  void StartGame(int _gameMode);
  void ContinueGame();
  void ResumeLostGameByAds();
  void ResumeLostGameByCoin();
  // Grants the continue, only while one is on offer.
  void ResumeLostGame();
  // The back key: closes what is open first (a panel, the continue offer, declined), pauses a run,
  // leaves the game-over menu for the start menu; on the start menu it is left to the SDK's exit.
  // True when it was taken.
  bool Back();
  // Declines the continue on offer.
  void EndGame();
  void RestartGame();
  void GrabDailyReward();
  void UnluckEndless();
  void ToggleSound();
  void ToggleMusic();
  void OpenShop();
  void GiftReward() {}
  void CloseGift() {}

  // True from ShowContinueLostGameUI to the first grant or the game over.
  bool IsContinueOffered() const { return continueOffered_; }
  // The daily reward for bounds drawn from `random`: a real in [min, max] rounded to the nearest
  // integer (halves to even), then down to a multiple of 5.
  static int DrawDailyReward(engine::Random& random, float minRewardValue, float maxRewardValue);

  // [SECTION] lifecycle
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GameManager_NewGameEvent(GameEvent e);
  void OnScoreUpdated(int newScore);
  // The daily reward button's label and trigger for the time left until the reward.
  void ShowDailyRewardTime(TimeSpan left);
  GameManager* Game() const;
  void ShowLock(bool locked) const;
  void PauseOverlay_Resumed();
  // The tip box's flight with `text`; said in the log when the scene has none.
  void Tip(const std::string& text, engine::Vec2 from, engine::Vec2 to, float seconds) const;

  bool continueOffered_ = false;
  bool ContinueVideoOnItsWay() const;
  bool inRun_ = false;         // from a run's start to its fall: the gems it picks up are counted
  bool gameOver_ = false;      // from the game over to the next start (or the reload)
  bool restarting_ = false;    // the scene reloads shortly
  int runGems_ = 0;            // picked up since the run began, continues included
  bool videoPending_ = false;  // a continue by video was asked for and not answered yet
  int shownGems_ = -1;         // what the gem counter showed last frame
  // Held while active.
  engine::Connection newGameEvent_;
  engine::Connection scoreUpdated_;
  engine::Connection resumed_;
  engine::Connection backPressed_;
};

}  // namespace quintara
