// The UI manager's screens, buttons, header texts and game-event reactions.
//
// [SECTION] lifecycle  [SECTION] screens  [SECTION] buttons  [SECTION] continue offer
#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/store/world_store.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/foundation/world_instance.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/services/ad_manager.h"
#include "game/services/cross_promotion_manager.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "game/ui/count_in.h"
#include "game/ui/label_text.h"
#include "game/ui/pause_overlay.h"
#include "game/ui/price_tag.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"

namespace quintara {
namespace {

// Drives the main scene's interface from three sides: Update polls the score, gems and reward
// clock, the handlers subscribed in OnEnable react to game events, and the button methods call the
// other managers. No variable names the current screen: each Show method switches only the objects
// it lists, so what is visible is the sum of the calls so far, with Reset as the baseline. The
// continue offer is the exception: ShowContinueLostGameUI must open it before a resume can charge
// or grant, and video answers come back later through callbacks that hold the manager by handle.
void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the whole object that carries the component, not just the component; an empty reference
// is skipped.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->Object().SetActive(active);
}

engine::Animator* AnimatorOn(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
}

// `absent` is what a store without the key yields. The callers pass 0 and -1, neither of which
// equals 1, so a player with no stored entry counts as locked.
bool IsEndlessUnlocked(engine::World& world, int absent) {
  return engine::Store(world).GetInt(UIManager::ENDLESS_MODE, absent) == 1;
}

}  // namespace

UIManager* UIManager::Instance(engine::World& world) { return WorldInstance<UIManager>::Get(world); }

// The scene's own reference wins, and the world's instance is the fallback. Both can be missing,
// so the callers test the result for null.
GameManager* UIManager::Game() const {
  if (GameManager* game = gameManager.Get()) return game;
  return GameManager::Instance(GetWorld());
}

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle

void UIManager::OnCreate() {
  WorldInstance<UIManager>::Set(GetWorld(), this);
  // Unlocked on either side stays unlocked when the store could be read only late.
  engine::Store(GetWorld()).SetMergeRule(ENDLESS_MODE, engine::KeyValueStore::KeepGreater);
}

void UIManager::OnDestroy() { WorldInstance<UIManager>::Clear(GetWorld(), this); }

void UIManager::OnEnable() {
  newGameEvent_ = GameManager::NewGameEvent(GetWorld()).Add([this](GameEvent e) { GameManager_NewGameEvent(e); });
  scoreUpdated_ = ScoreManager::ScoreUpdated(GetWorld()).Add([this](int newScore) { OnScoreUpdated(newScore); });
  resumed_ = PauseOverlay::Resumed(GetWorld()).Add([this] { PauseOverlay_Resumed(); });
  backPressed_ = AdManager::BackPressed(GetWorld()).Add([this](bool& taken) { taken = taken || Back(); });
}

void UIManager::OnDisable() {
  newGameEvent_.Reset();
  scoreUpdated_.Reset();
  resumed_.Reset();
  backPressed_.Reset();
}

void UIManager::Start() {
  scoreAnimator = AnimatorOn(score ? &score->Object() : nullptr);
  dailyRewardAnimator = AnimatorOn(dailyRewardBtn.Get());
  goldAnimator = AnimatorOn(gold ? &gold->Object() : nullptr);
  HideVideoPanel();
  ShowLock(!IsEndlessUnlocked(GetWorld(), 0));
  // Reset has to come first: it switches off the header, the titles and the start buttons that
  // ShowStartUI then switches on. In the other order the start menu would stay dark.
  Reset();
  ShowStartUI();
}

void UIManager::Update() {
  const engine::GameObject* canvas = mainCanvas.Get();
  if (canvas == nullptr || !canvas->ActiveInHierarchy()) return;
  engine::World& world = GetWorld();
  if (const ScoreManager* scores = ScoreManager::Instance(world)) {
    SetLabelNumber(score.Get(), scores->Score());
    SetLabelNumber(bestScore.Get(), scores->HighScore());
  }
  if (const GemManager* wallet = GemManager::Instance(world)) {
    const int gems = wallet->CollectedGems();
    SetLabelNumber(gold.Get(), gems);
    // A pick-up or a reward makes the counter pop; the first frame only sets it.
    if (shownGems_ >= 0 && gems > shownGems_) {
      if (engine::Animator* pop = goldAnimator.Get()) pop->Play("Pop");
      if (inRun_) runGems_ += gems - shownGems_;
    }
    shownGems_ = gems;
  }
  // Only while something else keeps the button shown: no screen operation here switches it on.
  const engine::GameObject* daily = dailyRewardBtn.Get();
  if (daily == nullptr || !daily->ActiveInHierarchy()) return;
  if (DailyRewardController* clock = DailyRewardController::Instance(world))
    ShowDailyRewardTime(clock->TimeUntilReward());
}

void UIManager::ShowDailyRewardTime(TimeSpan left) {
  const bool due = left.ticks <= 0;
  if (due) {
    SetLabelText(dailyRewardBtnText.Get(), Localized(GetWorld(), TextId::DAILY_REWARD_DUE));
  } else {
    char text[16];
    const auto written =
        fmt::format_to_n(text, sizeof text, "{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
    SetLabelText(dailyRewardBtnText.Get(), std::string_view(text, std::min(written.size, sizeof text)));
  }
  // A trigger stays set until a transition takes it: the one set while it had no use would turn
  // the button back at once when the other state came.
  if (engine::Animator* animator = dailyRewardAnimator.Get()) {
    animator->ResetTrigger(due ? "deactivate" : "activate");
    animator->SetTrigger(due ? "activate" : "deactivate");
  }
}

void UIManager::GameManager_NewGameEvent(GameEvent e) {
  if (e == GameEvent::Start) {
    const GameManager* game = Game();
    if (game == nullptr || game->gameOverCount == 0) runGems_ = 0;
    inRun_ = true;
    gameOver_ = false;
    ShowGameUI();
  } else if (e == GameEvent::PreGameOver) {
    inRun_ = false;
  } else if (e == GameEvent::GameOver) {
    inRun_ = false;
    gameOver_ = true;
    continueOffered_ = false;
    videoPending_ = false;
    Invoke([this] { ShowGameOverUI(); }, GAME_OVER_UI_DELAY);
  }
}

void UIManager::PauseOverlay_Resumed() {
  const GameManager* game = Game();
  const PlayerController* ball = game != nullptr ? game->playerController.Get() : nullptr;
  if (ball == nullptr || !ball->isRunning) return;
  if (CountIn* count = countIn.Get()) count->Begin();
}

void UIManager::Tip(const std::string& text, engine::Vec2 from, engine::Vec2 to, float seconds) const {
  TipBox* tip = TipBox::Instance(GetWorld());
  ENGINE_CHECK_OR_RETURN(tip != nullptr, , "UIManager: the scene has no tip box to say \"{}\"", text);
  tip->ShowMessage(text, from, to, seconds);
}

// Only plays the animation; the label's number comes from Update, which reads the score manager,
// so the argument is not needed.
void UIManager::OnScoreUpdated(int /*newScore*/) {
  if (engine::Animator* animator = scoreAnimator.Get()) animator->Play("NewScore");
}

// ---------------------------------------------------------------------------------------------
// [SECTION] screens

void UIManager::Reset() {
  SetActive(mainCanvas, true);
  // The sound and music groups, the reward panel and the video panel are not in this list and keep
  // their state; Start hides the video panel separately.
  for (const engine::ObjectRef* off : {&header, &titleHeader, &tapToStart, &tapToContinue, &characterSelectBtn,
                                       &RewardBtn, &leaderboardBtn, &menuButtons, &dailyRewardBtn, &continueLostGame}) {
    SetActive(*off, false);
  }
  SetActive(title, false);
  SetActive(score, false);
}

void UIManager::ShowStartUI() {
  for (const engine::ObjectRef* on : {&mainCanvas, &header, &titleHeader, &tapToStart, &characterSelectBtn, &RewardBtn,
                                      &leaderboardBtn, &soundButtons, &musicButtons, &settingsBtn}) {
    SetActive(*on, true);
  }
  UpdateMuteButtons();
  UpdateMusicButtons();
}

void UIManager::ShowGameUI() {
  SetActive(header, true);
  SetActive(score, true);
  SetActive(title, false);
  for (const engine::ObjectRef* off : {&titleHeader, &tapToStart, &tapToContinue, &characterSelectBtn, &RewardBtn,
                                       &leaderboardBtn, &soundButtons, &musicButtons, &settingsBtn}) {
    SetActive(*off, false);
  }
}

void UIManager::ShowContinueLostGameUI() {
  continueOffered_ = true;
  videoPending_ = false;
  if (PriceTag* price = continuePrice.Get()) {
    const GameManager* game = Game();
    price->price = (game != nullptr ? game->gameOverCount : 0) * CONTINUE_PRICE_PER_FALL;
  }
  SetActive(continueLostGame, true);
}

void UIManager::ShowResumeUI() {
  SetActive(tapToContinue, true);
  SetActive(score, true);
}

void UIManager::ShowGameOverUI() {
  SetActive(header, true);
  SetActive(score, true);
  // The card tells the run: its score, the best, the gems it picked up, and a new best as one.
  if (const ScoreManager* scores = ScoreManager::Instance(GetWorld())) {
    SetLabelNumber(runScore.Get(), scores->Score());
    SetLabelNumber(runBest.Get(), scores->HighScore());
    SetActive(newBest, scores->HasNewHighScore());
  }
  SetLabelNumber(runGems.Get(), runGems_, "+");
  SetActive(menuButtons, true);
  SetActive(title, false);
  for (const engine::ObjectRef* off : {&titleHeader, &tapToStart, &continueLostGame}) SetActive(*off, false);
}

void UIManager::ShowRewardUI(int reward) {
  SetActive(rewardUI, true);
  engine::GameObject* panel = rewardUI.Get();
  RewardUIController* controller = panel != nullptr ? panel->GetComponent<RewardUIController>() : nullptr;
  // A missing panel and a panel without its controller both end here with a log line. The amount
  // goes to the controller alone; nothing in this class adds the gems.
  ENGINE_CHECK_OR_RETURN(controller != nullptr, , "ShowRewardUI({}): the scene has no reward panel", reward);
  controller->Reward(reward);
}

void UIManager::HideRewardUI() { SetActive(rewardUI, false); }

void UIManager::HideVideoPanel() { SetActive(videoPanel, false); }

// Shows one button of the pair and hides the other. Without a sound manager the state counts as
// not muted, so the on button shows.
void UIManager::UpdateMuteButtons() {
  const SoundManager* sound = SoundManager::Instance(GetWorld());
  const bool muted = sound != nullptr && sound->IsMuted();
  SetActive(soundOffBtn, muted);
  SetActive(soundOnBtn, !muted);
}

void UIManager::UpdateMusicButtons() {
  const SoundManager* sound = SoundManager::Instance(GetWorld());
  // The mute silences the music too, so while muted the music switch shows it silenced, faded: the
  // switch still sets the music for when the sound comes back.
  const bool muted = sound != nullptr && sound->IsMuted();
  const bool off = sound != nullptr && sound->IsMusicOff();
  SetActive(musicOffBtn, off || muted);
  SetActive(musicOnBtn, !off && !muted);
  for (const engine::ObjectRef* face : {&musicOnBtn, &musicOffBtn}) {
    engine::GameObject* o = face->Get();
    if (o == nullptr) continue;
    if (auto* button = o->GetComponent<engine::Button>()) button->normalColor.a = muted ? MUTED_ALPHA : 1.0f;
  }
}

void UIManager::ShowLock(bool locked) const {
  engine::GameObject* button = endlessBtn.Get();
  if (button == nullptr) return;
  // Looks at direct children only and does not stop at the first match, so an icon nested deeper
  // would be missed.
  for (engine::GameObject* child : button->transform.Children()) {
    if (child->Name() == LOCK_ICON_NAME) child->SetActive(locked);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] buttons

void UIManager::StartGame(int _gameMode) {
  GameManager* game = Game();
  ENGINE_CHECK_OR_RETURN(game != nullptr, , "StartGame({}): the scene has no game manager", _gameMode);
  engine::World& world = GetWorld();
  // Reported before the lock check below, so a press that ends at the video panel is counted too.
  // Counts other than 1 and 2 send nothing.
  if (game->gameOverCount == 1) {
    AdManager::GetInstance(world).UserCustomEvent(AdManager::LIFE_1_ADS);
  } else if (game->gameOverCount == 2) {
    AdManager::GetInstance(world).UserCustomEvent(AdManager::LIFE_2_ADS);
  }
  // A locked endless mode opens the video panel instead of a game. The unlock does not start one
  // afterwards; the player has to press again.
  if (_gameMode == static_cast<int>(GameMode::Difficulty) && !IsEndlessUnlocked(world, -1)) {
    SetActive(videoPanel, true);
    return;
  }
  game->StartGame(_gameMode);
}

void UIManager::ContinueGame() {
  GameManager* game = Game();
  if (game == nullptr) return;
  game->StartGame(static_cast<int>(game->gameMode));
  if (CountIn* count = countIn.Get()) count->Begin();
}

void UIManager::RestartGame() {
  if (GameManager* game = Game()) game->RestartGame(RESTART_DELAY);
  restarting_ = true;
}

bool UIManager::Back() {
  engine::World& world = GetWorld();
  if (Shown(rewardUI)) {
    HideRewardUI();
    return true;
  }
  if (Shown(videoPanel)) {
    HideVideoPanel();
    return true;
  }
  if (CrossPromotionManager* promotion = CrossPromotionManager::Instance(world);
      promotion != nullptr && Shown(promotion->crossPromotionPanel)) {
    promotion->ExitPromotion();
    return true;
  }
  if (continueOffered_) {
    EndGame();
    return true;
  }
  if (gameOver_ || restarting_) {
    if (!restarting_) RestartGame();  // the start menu comes with the reloaded scene
    return true;
  }
  const GameManager* game = Game();
  const PlayerController* ball = game != nullptr ? game->playerController.Get() : nullptr;
  if ((ball != nullptr && ball->isRunning) || Shown(tapToContinue)) {
    PauseOverlay* pause = world.FindComponent<PauseOverlay>();
    ENGINE_CHECK_OR_RETURN(pause != nullptr, true, "Back: the scene has no pause screen");
    pause->Pause();
    return true;
  }
  return false;
}

int UIManager::DrawDailyReward(engine::Random& random, float minRewardValue, float maxRewardValue) {
  // The default rounding mode rounds halves to even.
  const double r = std::nearbyint(static_cast<double>(random.Range(minRewardValue, maxRewardValue)));
  // Integer division drops the remainder: a draw of 23.5 rounds to 24 and pays 20, while 25.5
  // rounds to 26 and pays 25. The result can fall below the lower bound when that is no multiple
  // of 5: with a minimum of 12, a draw of 12.3 pays 10.
  return static_cast<int>(r) / 5 * 5;
}

void UIManager::GrabDailyReward() {
  engine::log::Info("GrabDailyReward:日常奖励");
  engine::World& world = GetWorld();
  DailyRewardController* daily = DailyRewardController::Instance(world);
  ENGINE_CHECK_OR_RETURN(daily != nullptr, , "GrabDailyReward: no daily reward clock in the scene");
  // Worked out now, not taken from the last frame, so a second tap before the next frame pays nothing.
  if (const TimeSpan left = daily->TimeUntilReward(); left.ticks > 0) {
    // Rounded up to the second, so the tip never says "00:00" before the reward is due.
    const long long seconds = (left.ticks + TimeSpan::TICKS_PER_SECOND - 1) / TimeSpan::TICKS_PER_SECOND;
    Tip(fmt::format(fmt::runtime(Localized(world, TextId::DAILY_REWARD_IN)), seconds / 60, seconds % 60),
        DAILY_REWARD_IN_FROM, DAILY_REWARD_IN_TO, TIP_SECONDS);
    return;
  }
  // The claim and its gems reach the file in one transaction: a kill keeps both or neither.
  const engine::KeyValueStore::Transaction claim(engine::Store(world));
  ShowRewardUI(DrawDailyReward(world.GetRandom(), daily->minRewardValue, daily->maxRewardValue));
  daily->SetNextRewardTime(DAILY_REWARD_INTERVAL);
}

void UIManager::UnluckEndless() {
  engine::World& world = GetWorld();
  if (!RewardedVideoRequest::Ready(world, "UnluckEndless")) return;
  AdManager& ads = AdManager::GetInstance(world);
  ads.UserCustomEvent(AdManager::ENDLESS_ADS);
  HideVideoPanel();
  const engine::Ref<UIManager> self = this;
  ads.ShowRewardedAds([&world, self](ShowResult result) {
    UIManager* ui = self.Get();
    if (result != ShowResult::Finished) return;
    // Stored and made durable at once, whether or not this screen is still there.
    engine::KeyValueStore& store = engine::Store(world);
    store.SetInt(ENDLESS_MODE, 1);
    store.Flush();
    if (ui != nullptr) ui->ShowLock(false);
  });
}

void UIManager::ToggleSound() {
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->ToggleMute();
  UpdateMuteButtons();
  UpdateMusicButtons();
}

void UIManager::ToggleMusic() {
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->ToggleMusic();
  UpdateMusicButtons();
}

void UIManager::OpenShop() {
  engine::World& world = GetWorld();
  if (!world.HasScene(SHOP_SCENE)) {
    engine::log::Info("OpenShop: the character screen is not available yet");
    return;
  }
  world.LoadScene(SHOP_SCENE);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] continue offer: granted once, only while open (from the offer to the first grant or
// the game over), so a late gem tap or a late video neither charges nor puts the ball back.

void UIManager::ResumeLostGameByCoin() {
  if (!continueOffered_ || ContinueVideoOnItsWay()) {
    engine::log::Info("ResumeLostGameByCoin: {}",
                      continueOffered_ ? "a video is on its way" : "no continue is on offer");
    return;
  }
  GameManager* game = Game();
  GemManager* wallet = GemManager::Instance(GetWorld());
  if (game == nullptr || wallet == nullptr) return;
  const int price = game->gameOverCount * CONTINUE_PRICE_PER_FALL;
  if (wallet->CollectedGems() < price) {
    // The panel and its countdown go on; the tip says why and points to the video beside.
    Tip(std::string(Localized(GetWorld(), TextId::GEMS_SHORT_VIDEO)), GEMS_SHORT_FROM, GEMS_SHORT_TO, TIP_SECONDS);
    return;
  }
  wallet->RemoveGems(price);
  AdManager::GetInstance(GetWorld()).UserCustomEvent(AdManager::CONVERY_COST_DIAMOND);
  ResumeLostGame();
}

void UIManager::ResumeLostGameByAds() {
  engine::log::Info("ResumeLostGameByAds:看广告复活游戏");
  if (!continueOffered_ || ContinueVideoOnItsWay()) {
    engine::log::Info("ResumeLostGameByAds: {}",
                      continueOffered_ ? "a video is on its way" : "no continue is on offer");
    return;
  }
  AdManager& ads = AdManager::GetInstance(GetWorld());
  if (!ads.IsVideoFlag()) return;  // no video would come
  videoPending_ = true;
  const engine::Ref<UIManager> self = this;
  ads.ShowRewardedAds([self](ShowResult result) {
    UIManager* ui = self.Get();
    if (ui == nullptr) return;
    ui->videoPending_ = false;
    if (result == ShowResult::Finished) ui->ResumeLostGame();
  });
}

void UIManager::ResumeLostGame() {
  if (!continueOffered_) {
    engine::log::Info("ResumeLostGame: no continue is on offer");
    return;
  }
  // Closed before anything else happens, so a second grant is turned away at the check above.
  continueOffered_ = false;
  videoPending_ = false;
  SetActive(continueLostGame, false);
  ShowResumeUI();
  if (GameManager* game = Game()) game->RecoverLostGame();
}

bool UIManager::ContinueVideoOnItsWay() const {
  // Asked for and neither answered nor given up by the ads facade.
  return videoPending_ && AdManager::GetInstance(GetWorld()).IsVideoPending();
}

void UIManager::EndGame() {
  if (!continueOffered_) return;  // the offer is over: the game over is on its way already
  // The offer flag is left alone here; GameManager_NewGameEvent clears it when GameEvent::GameOver
  // arrives.
  if (GameManager* game = Game()) game->GameOver();
}

}  // namespace quintara
