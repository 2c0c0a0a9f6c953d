// The timed rewards: the series of five gifts handed out one after another, each counting down
// before it can be claimed, and the daily reward clock, the persisted date-time at which the next
// daily reward is due. One controller survives scene loads.
//
// [SECTION] values  [SECTION] daily reward  [SECTION] gifts  [SECTION] lifecycle
#pragma once

#include <deque>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/foundation/date_time.h"
#include "game/foundation/keeper.h"
#include "game/foundation/time_span.h"
#include "game/gifts/gift.h"

namespace quintara {

// A copy that comes with a reloaded scene goes at the end of the frame, taking no part meanwhile.
class DailyRewardController final : public Keeper<DailyRewardController, DuplicateRemoval::AtEndOfFrame> {
 public:
  static constexpr const char* NextRewardTimePPK = "DAILY_REWARD_TIME";  // store key of nextRewardTime
  static constexpr const char* GIFT_DATA = "gift_data";                  // store key of the queue
  static constexpr float REFRESH_SECONDS = 1.0f;                         // between two countdown texts, in real time

  // [SECTION] values
  float minRewardValue = 10.0f;  // bounds of the daily reward, drawn by the UI manager
  float maxRewardValue = 20.0f;
  DateTime nextRewardTime;      // when the next daily reward is due, kept on UTC
  std::deque<Gift> giftsQueue;  // the gifts still to be claimed, the current one in front
  bool isUpdate = false;        // the current gift's countdown is running
  float timer = 0.0f;           // real seconds since the last countdown text; grows on while stopped
  // The gift button's label: the countdown, the ready text, or the text of a complete series (the
  // series does not start over).
  std::string timerStr = "00:00";

  // [SECTION] daily reward
  // Until the next daily reward, worked out on every call on UTC: zero or less means it is due.
  TimeSpan TimeUntilReward();
  // Due `seconds` from now, stored and written to disk at once.
  void SetNextRewardTime(int seconds);
  TimeSpan CalculateTimeUntil(const DateTime& time);
  // Under NextRewardTimePPK in the packed date-time form, written to disk at once.
  void StoreNextRewardTime(const DateTime& time);
  // As stored; now (the reward is due) when nothing is, or (logged) when it does not parse.
  DateTime GetNextRewardTime();

  // [SECTION] gifts
  // The front gift of the queue, the one counting or ready; null once the series is complete.
  Gift* currGift() { return giftsQueue.empty() ? nullptr : &giftsQueue.front(); }
  const Gift* currGift() const { return giftsQueue.empty() ? nullptr : &giftsQueue.front(); }
  // Claims the current gift: its gems go to the reward panel, and the next gift starts counting.
  // The gift button calls it only for a ready gift; it does not check that itself. With no gift
  // left, or no reward panel to pay it, nothing is claimed (logged).
  void GetGifts();
  // Stores the queue under GIFT_DATA; left to the store's own flushing.
  void SaveGifts();

  // [SECTION] lifecycle
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // The due time and the queue as stored, the front gift counting in full from now.
  void Load();
  // The stored queue, or a fresh series (stored) when there is none or it cannot be read.
  void LoadGifts();
  // The current gift counts its full duration from now.
  void RestartCountdown();

  uint64_t countdownFrame_ = 0;  // the frame the current countdown started in
  engine::Connection reloaded_;  // the store's values read late
};

}  // namespace quintara
