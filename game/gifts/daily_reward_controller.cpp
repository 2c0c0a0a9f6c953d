// The daily reward clock and the gift queue: loading, counting down, storing.
#include "game/gifts/daily_reward_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/store/world_store.h"
#include "game/app/utilities.h"
#include "game/foundation/json_helper.h"
#include "game/gifts/time_tool.h"
#include "game/services/ad_manager.h"
#include "game/texts/texts.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/ui_manager.h"

namespace quintara {
namespace {

constexpr std::array<GiftType, 5> SERIES{GiftType::Gift1Min, GiftType::Gift6Min, GiftType::Gift15Min,
                                         GiftType::GiftVideo, GiftType::Gift30Min};

// A stored gift the game could have written: a kind of the series, no negative countdown or pay.
bool IsPlausible(const Gift& gift) {
  return Gift::IsKnownType(gift.currType) && std::isfinite(gift.duration) && gift.duration >= 0.0 && gift.coin >= 0;
}

std::string Serialized(const std::deque<Gift>& queue) {
  return JsonHelper::Serialize(std::vector<Gift>(queue.begin(), queue.end()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] daily reward

TimeSpan DailyRewardController::TimeUntilReward() { return CalculateTimeUntil(nextRewardTime); }

void DailyRewardController::SetNextRewardTime(int seconds) {
  nextRewardTime = DateTime::UtcNow(GetWorld()).AddSeconds(seconds);
  StoreNextRewardTime(nextRewardTime);
  engine::log::Info("DailyRewardController: the next daily reward is due in {} s", seconds);
}

TimeSpan DailyRewardController::CalculateTimeUntil(const DateTime& time) {
  engine::World& world = GetWorld();
  return time.Since(DateTime::UtcNow(world), world);
}

void DailyRewardController::StoreNextRewardTime(const DateTime& time) {
  Utilities::StoreInstant(GetWorld(), NextRewardTimePPK, time);
}

DateTime DailyRewardController::GetNextRewardTime() {
  engine::World& world = GetWorld();
  return Utilities::GetInstant(world, NextRewardTimePPK, DateTime::UtcNow(world));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] gifts

void DailyRewardController::SaveGifts() { engine::Store(GetWorld()).SetString(GIFT_DATA, Serialized(giftsQueue)); }

void DailyRewardController::GetGifts() {
  engine::World& world = GetWorld();
  ENGINE_CHECK_OR_RETURN(!giftsQueue.empty(), , "GetGifts: every gift of the series has been claimed");
  // The reward panel credits the gems: without it the gift stays, rather than going unpaid.
  UIManager* ui = UIManager::Instance(world);
  const engine::GameObject* panel = ui != nullptr ? ui->rewardUI.Get() : nullptr;
  ENGINE_CHECK_OR_RETURN(panel != nullptr && panel->GetComponent<RewardUIController>() != nullptr, ,
                         "GetGifts: no reward panel to pay the gift; it stays to be claimed");
  // The claim and its gems reach the file in one transaction, at once: a kill keeps both or neither.
  const engine::KeyValueStore::Transaction claim(engine::Store(world));
  const int coin = giftsQueue.front().coin;
  giftsQueue.pop_front();
  ui->ShowRewardUI(coin);
  AdManager::GetInstance(world).UserCustomEvent(AdManager::GIFT_RECEIVE);
  RestartCountdown();
  // The next gift's first text comes on the next frame, however soon after it became ready the
  // last one was claimed.
  timer = REFRESH_SECONDS;
  countdownFrame_ = world.GetTime().frameCount;
  // After the last gift nothing counts and the series stays complete.
  isUpdate = currGift() != nullptr;
  if (!isUpdate) timerStr = Localized(world, TextId::GIFTS_CLAIMED);
  SaveGifts();
}

void DailyRewardController::LoadGifts() {
  engine::World& world = GetWorld();
  const std::string stored = engine::Store(world).GetString(GIFT_DATA);
  if (!stored.empty()) {
    const std::optional<std::vector<Gift>> gifts = JsonHelper::DeserializeToList<Gift>(stored);
    if (gifts && std::ranges::all_of(*gifts, IsPlausible)) {
      giftsQueue.assign(gifts->begin(), gifts->end());
      engine::log::Info("DailyRewardController: gifts {}", Serialized(giftsQueue));
      return;
    }
    engine::log::Error("DailyRewardController: the stored \"{}\" is not a list of gifts; a fresh series starts",
                       GIFT_DATA);
  }
  giftsQueue.clear();
  for (const GiftType type : SERIES) giftsQueue.emplace_back(type, world);
  SaveGifts();
  engine::log::Info("DailyRewardController: new gifts {}", Serialized(giftsQueue));
}

void DailyRewardController::RestartCountdown() {
  Gift* gift = currGift();
  if (gift == nullptr) return;
  engine::World& world = GetWorld();
  gift->endTimer = TimeTool::ToJavascriptTicks(DateTime::UtcNow(world).AddSeconds(gift->duration * 60.0), world);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle

void DailyRewardController::OnCreate() {
  Keeper::OnCreate();
  engine::World& world = GetWorld();
  if (Instance(world) != this) return;
  // When the store could be read only after this session had played, every claim made on either
  // side is kept: the later due time, and the queue that has fewer gifts left.
  engine::KeyValueStore& store = engine::Store(world);
  store.SetMergeRule(
      NextRewardTimePPK, [&world](const engine::StoredValue& stored, const engine::StoredValue& session) {
        const auto due = [&world](const engine::StoredValue& value) -> int64_t {
          const std::string* text = std::get_if<std::string>(&value);
          int64_t packed = 0;
          if (text == nullptr || std::from_chars(text->data(), text->data() + text->size(), packed).ec != std::errc{})
            return INT64_MIN;
          const std::optional<DateTime> instant = DateTime::InstantFromBinary(packed, world);
          return instant ? instant->ticks : INT64_MIN;
        };
        return due(stored) > due(session) ? stored : session;
      });
  store.SetMergeRule(GIFT_DATA, [](const engine::StoredValue& stored, const engine::StoredValue& session) {
    const auto left = [](const engine::StoredValue& value) -> size_t {
      const std::string* text = std::get_if<std::string>(&value);
      const std::optional<std::vector<Gift>> gifts =
          text != nullptr ? JsonHelper::DeserializeToList<Gift>(*text) : std::nullopt;
      return gifts ? gifts->size() : SIZE_MAX;
    };
    return left(stored) < left(session) ? stored : session;
  });
}

void DailyRewardController::OnEnable() {
  if (Instance(GetWorld()) != this) return;  // a copy that is on its way out
  reloaded_ = engine::Store(GetWorld()).Reloaded.Add([this] { Load(); });
}

void DailyRewardController::OnDisable() { reloaded_.Reset(); }

void DailyRewardController::Start() { Load(); }

void DailyRewardController::Load() {
  engine::World& world = GetWorld();
  countdownFrame_ = world.GetTime().frameCount;
  nextRewardTime = GetNextRewardTime();
  isUpdate = false;
  LoadGifts();
  // Time spent with the app closed does not count: the front gift counts in full again.
  RestartCountdown();
  const Gift* gift = currGift();
  if (gift == nullptr) {
    timerStr = Localized(world, TextId::GIFTS_CLAIMED);
  } else if (gift->isEnd) {
    timerStr = Localized(world, TextId::GIFT_READY);
  } else {
    isUpdate = true;
  }
}

void DailyRewardController::Update() {
  engine::World& world = GetWorld();
  const engine::Time& time = world.GetTime();
  // The countdown follows the clock, not the game's speed. The step of the frame that started a
  // countdown went by before it read the clock.
  if (time.frameCount != countdownFrame_) timer += time.unscaledDeltaTime;
  if (!isUpdate || !(timer > REFRESH_SECONDS)) return;
  timer = 0.0f;
  Gift* gift = currGift();
  if (gift == nullptr) {
    isUpdate = false;
    return;
  }
  timerStr = TimeTool::GetRemainTimeString(gift->endTimer, world);
  // Ready when no time is left, not when the text reads "00:00": the text drops whole hours and
  // the last part of a second.
  if (TimeTool::ToJavascriptTicks(DateTime::UtcNow(world), world) < gift->endTimer) return;
  timerStr = Localized(world, TextId::GIFT_READY);
  gift->isEnd = true;
  isUpdate = false;
  SaveGifts();
}

}  // namespace quintara
