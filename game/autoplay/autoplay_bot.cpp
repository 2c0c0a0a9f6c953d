// The autoplay bot: where the next bridge is, whether it needs a swing, and whether one fits; and
// which button of the screen shown to press.
#include "game/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/raycast.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/character_scroller.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/scenes/main_screens.h"
#include "game/services/ad_manager.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/ui_manager.h"

namespace quintara {
namespace {

// The next bridge after `piece` along the path, and the piece before it.
struct NextBridge {
  engine::GameObject* bridge = nullptr;
  engine::GameObject* before = nullptr;
};

NextBridge FindNextBridge(const GameManager& gm, engine::GameObject& piece) {
  engine::GameObject* segment = piece.transform.Parent();
  bool passed = false;
  engine::GameObject* before = nullptr;
  for (const engine::ObjectRef& ref : gm.listPath) {
    engine::GameObject* s = ref.Get();
    if (s == nullptr) continue;
    if (!passed && s != segment) continue;
    for (engine::GameObject* child : s->transform.Children()) {
      if (!passed) {
        passed = child == &piece;
        before = child;
        continue;
      }
      if (child->CompareTag("Gem")) continue;
      if (child->CompareTag("Bridge")) return {child, before};
      before = child;
    }
  }
  return {};
}

// The active button of that name at or under `root`.
engine::GameObject* FindButton(engine::GameObject* root, std::string_view name) {
  if (root == nullptr || !root->ActiveInHierarchy()) return nullptr;
  if (root->Name() == name && root->GetComponent<engine::Button>() != nullptr) return root;
  for (engine::GameObject* child : root->transform.Children()) {
    if (engine::GameObject* found = FindButton(child, name)) return found;
  }
  return nullptr;
}

// Every button of the panel that can be pressed at all takes a press now.
bool Settled(const engine::GameObject* root) {
  if (root == nullptr || !root->ActiveInHierarchy()) return false;
  if (const auto* button = root->GetComponent<engine::Button>()) {
    if (button->IsActiveAndEnabled() && button->interactable && !button->TakesPresses()) return false;
  }
  for (const engine::GameObject* child : root->transform.Children()) {
    if (child->ActiveInHierarchy() && !Settled(child)) return false;
  }
  return true;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, const AutoplayDesc& desc) : desc_(desc), playMode_(desc.mode) {
  fall_ = PlayerController::PlayerFall(world).Add([this] { ++falls_; });
  gameOver_ = GameManager::NewGameEvent(world).Add([this](GameEvent e) {
    if (e == GameEvent::GameOver) ++gameOvers_;
  });
  rewardCredited_ = RewardUIController::RewardCredited(world).Add([this](int /*gems*/) { ++rewardsCredited_; });
}

void AutoplayBot::Sample(engine::InputState& state, engine::World& world) {
  CountClaims(world);
  if (press_.Release(state)) return;
  if (const CharacterScroller* carousel = CharacterScroller::Instance(world);
      carousel != nullptr && carousel->Object().ActiveInHierarchy()) {
    if (desc_.startRuns) shopper_.Sample(state, world, *carousel);
    return;
  }
  GameManager* gm = GameManager::Instance(world);
  PlayerController* ball = gm != nullptr ? gm->playerController.Get() : nullptr;
  UIManager* ui = UIManager::Instance(world);
  if (gm == nullptr || ball == nullptr) return;
  if (sceneLoad_ != world.SceneLoadCount()) {
    // A load seen after earlier frames, or the world's first frame: this frame is the scene's
    // first, and nothing is pressed in it, as no finger could: its components have not started
    // (the wallet has not read its gems yet). A bot added to a scene under way acts at once.
    const bool scenesFirstFrame = sceneLoad_ >= 0 || world.GetTime().frameCount <= 1;
    sceneLoad_ = world.SceneLoadCount();
    wasRunning_ = false;
    startPressed_ = false;
    restartPressed_ = false;
    choice_ = Choice::None;
    dailyPressed_ = false;
    giftPressed_ = false;
    if (scenesFirstFrame) return;
  }
  if (!wasRunning_ && ball->isRunning && std::exchange(startPressed_, false)) ++runsStarted_;
  wasRunning_ = ball->isRunning;

  if (ball->isRunning) {
    if (WantsTap(world, *gm, *ball)) {
      state.pointerDown = true;
      state.pointerPosition = {static_cast<float>(world.GetScreen().width) * 0.5f,
                               static_cast<float>(world.GetScreen().height) * 0.85f};
    }
    return;
  }
  if (!desc_.startRuns || ui == nullptr) return;
  if (engine::GameObject* button = ButtonToPress(world, *ui, *gm)) Press(state, *button);
}

engine::GameObject* AutoplayBot::ButtonToPress(engine::World& world, UIManager& ui, GameManager& gm) {
  if (Shown(ui.rewardUI)) return nullptr;  // it closes by itself
  // A panel that offers to spend takes presses only once it has come in: the bot waits for it.
  if (ui.IsContinueOffered()) return Settled(ui.continueLostGame.Get()) ? AnswerOffer(world, ui, gm) : nullptr;
  offerFrames_ = 0;
  declined_ = false;
  if (Shown(ui.tapToContinue)) {
    if (choice_ == Choice::Gems) ++continuesByGems_;
    if (choice_ == Choice::Video) ++continuesByVideo_;
    choice_ = Choice::None;
    return FindButton(ui.tapToContinue.Get(), scene::button::CONTINUE);
  }
  choice_ = Choice::None;
  if (Shown(ui.menuButtons)) {
    if (std::exchange(restartPressed_, true)) return nullptr;
    return FindButton(ui.menuButtons.Get(), scene::button::RESTART);
  }
  if (Shown(ui.videoPanel)) {
    startPressed_ = false;  // the endless button opened the unlock instead of a run
    if (!Settled(ui.videoPanel.Get())) return nullptr;
    if (AdManager::GetInstance(world).IsVideoFlag()) return FindButton(ui.videoPanel.Get(), scene::button::UNLOCK);
    engine::log::Info("autoplay: the endless mode is locked and no video can unlock it; the bot plays Normal");
    playMode_ = GameMode::Normal;
    return FindButton(ui.videoPanel.Get(), scene::button::CLOSE);
  }
  if (Shown(ui.tapToStart) && !startPressed_) {
    if (engine::GameObject* claim = ClaimToPress(world, ui)) return claim;
    if (desc_.shop && Shown(ui.characterSelectBtn) && shopper_.WantsToShop(world)) return ui.characterSelectBtn.Get();
    engine::GameObject* start = FindButton(ui.tapToStart.Get(), scene::button::MODES[static_cast<int>(playMode_)]);
    startPressed_ = start != nullptr;
    return start;
  }
  return nullptr;
}

engine::GameObject* AutoplayBot::AnswerOffer(engine::World& world, UIManager& ui, GameManager& gm) {
  engine::GameObject* panel = ui.continueLostGame.Get();
  if (choice_ != Choice::None || declined_) {
    // Paid and still on offer after a while (a video that failed): no thanks.
    if (declined_ || ++offerFrames_ < OFFER_PATIENCE_FRAMES) return nullptr;
    declined_ = true;
    return FindButton(panel, scene::button::DECLINE);
  }
  const GemManager* wallet = GemManager::Instance(world);
  const bool canPay =
      wallet != nullptr && wallet->CollectedGems() >= gm.gameOverCount * UIManager::CONTINUE_PRICE_PER_FALL;
  BotContinue way = desc_.continueBy;
  if (way == BotContinue::Best) way = canPay ? BotContinue::Gems : BotContinue::Video;
  switch (way) {
    case BotContinue::Gems:
      choice_ = Choice::Gems;
      return FindButton(panel, scene::button::CONTINUE_BY_GEMS);
    case BotContinue::Video:
      choice_ = Choice::Video;
      return FindButton(panel, scene::button::CONTINUE_BY_VIDEO);
    default:
      declined_ = true;
      return FindButton(panel, scene::button::DECLINE);
  }
}

engine::GameObject* AutoplayBot::ClaimToPress(engine::World& world, UIManager& ui) {
  DailyRewardController* timed = DailyRewardController::Instance(world);
  if (!desc_.claimRewards || timed == nullptr) return nullptr;
  if (!dailyPressed_ && Shown(ui.dailyRewardBtn) && timed->TimeUntilReward().ticks <= 0) {
    engine::GameObject* daily = FindButton(ui.dailyRewardBtn.Get(), scene::button::DAILY_REWARD);
    dailyPressed_ = daily != nullptr;
    return daily;
  }
  const Gift* gift = timed->currGift();
  if (!giftPressed_ && gift != nullptr && gift->isEnd) {
    engine::GameObject* button = FindButton(ui.RewardBtn.Get(), scene::button::GIFT);
    giftPressed_ = button != nullptr;
    giftsBeforePress_ = timed->giftsQueue.size();
    return button;
  }
  return nullptr;
}

void AutoplayBot::CountClaims(engine::World& world) {
  DailyRewardController* timed = DailyRewardController::Instance(world);
  if (timed == nullptr) return;
  if (dailyPressed_ && timed->TimeUntilReward().ticks > 0) {
    ++dailyRewardsClaimed_;
    dailyPressed_ = false;
  }
  if (giftPressed_ && timed->giftsQueue.size() < giftsBeforePress_) {
    ++giftsClaimed_;
    giftPressed_ = false;
  }
}

void AutoplayBot::Press(engine::InputState& state, engine::GameObject& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  press_.Press(state, rect->ScreenRect().Centre());
}

bool AutoplayBot::WantsTap(engine::World& world, GameManager& gm, PlayerController& ball) const {
  // A count-in holds the game: the bot waits it out, as a player ready for the first tap would.
  if (ball.touchDisable || world.GetTime().Held()) return false;
  const ScoreManager* score = ScoreManager::Instance(world);
  if (desc_.stopTappingAtScore >= 0 && score != nullptr && score->Score() >= desc_.stopTappingAtScore) {
    return false;
  }
  const engine::Vec3 position = ball.GetTransform().Position();
  engine::RaycastHit under;
  if (!engine::Raycast(world, position, {0, -1, 0}, PlayerController::RAY_LENGTH, under)) return false;
  if (under.object->CompareTag("Bridge")) return false;  // taps only from a plane
  const NextBridge next = FindNextBridge(gm, *under.object);
  if (next.bridge == nullptr || next.before == nullptr) return false;

  const engine::Vec3 bridgeAt = next.bridge->transform.Position();
  engine::Vec3 way = bridgeAt - next.before->transform.Position();
  way.y = 0;
  if (glm::length(way) < 1e-3f) return false;
  way = glm::normalize(way);
  if (glm::dot(next.bridge->transform.Right(), way) > 0.99f) return false;  // already in line

  // The path only ever runs along +x or +z, so its length to the bridge is the Manhattan distance.
  const float halfBridge = 2.0f;
  const float distance = std::abs(bridgeAt.x - position.x) + std::abs(bridgeAt.z - position.z) - halfBridge;
  const engine::Time& time = world.GetTime();
  const float step = std::max(time.unscaledDeltaTime, 1.0f / 60.0f) * time.timeScale;
  if (step <= 0.0f) return false;
  const float swingFrames = std::ceil(gm.rotateBridgeTime / step) + 2.0f;
  return distance > swingFrames * ball.speed * step + 0.25f;
}

}  // namespace quintara
