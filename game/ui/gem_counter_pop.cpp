// The wallet's changes turned into pops of the counter.
#include "game/ui/gem_counter_pop.h"

#include "game/core/gem_manager.h"

namespace quintara {

void GemCounterPop::OnEnable() {
  const GemManager* wallet = GemManager::Instance(GetWorld());
  shown_ = wallet != nullptr ? wallet->CollectedGems() : -1;
  gemsUpdated_ = GemManager::GemsUpdated.Add([this](int gems) { GemManager_GemsUpdated(gems); });
}

void GemCounterPop::OnDisable() { gemsUpdated_.Reset(); }

void GemCounterPop::GemManager_GemsUpdated(int gems) {
  // The event is shared by every world; only this world's wallet is this counter's.
  const GemManager* wallet = GemManager::Instance(GetWorld());
  if (wallet == nullptr || wallet->CollectedGems() != gems) return;
  const bool grew = shown_ >= 0 && gems > shown_;
  shown_ = gems;
  if (!grew) return;
  engine::Animator* target = animator.Get();
  if (target == nullptr) target = Object().GetComponent<engine::Animator>();
  if (target != nullptr) target->Play(POP);
}

}  // namespace quintara
