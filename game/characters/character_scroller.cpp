// The carousel: laying out the copies, the drag and the snap, the spin and its reset turn, the
// panel under the row, and the buttons.
//
// [SECTION] lifecycle  [SECTION] pointer  [SECTION] panel  [SECTION] carousel  [SECTION] buttons
#include "game/characters/character_scroller.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/characters/character.h"
#include "game/characters/character_manager.h"
#include "game/core/game_values.h"
#include "game/core/gem_manager.h"
#include "game/foundation/world_instance.h"
#include "game/services/ad_manager.h"
#include "game/services/haptics.h"
#include "game/settings/player_settings.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "game/ui/label_text.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"

namespace quintara {
namespace {

// Runs the character screen: Start lays out a copy for each catalogue entry that still has its
// template, then Update turns drags into movement of the row and refreshes the panel from the
// current copy. The copy's characterSequenceNumber ties the parts together: it leads back to the
// template for the designed colours, and it is the index a selection stores. A release makes the
// nearest copy current at once; a snap routine then carries the row the rest of the way and sees
// that the copy spins. Objects are held through references that can come back null, so callers
// test them before use.
const engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Null is accepted and ignored, so a panel that is not set, or is gone, needs no test at the call.
void SetShown(engine::GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}
// The same for a component reference: it switches the whole object the component sits on, not the
// component alone.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->Object().SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle

CharacterScroller* CharacterScroller::Instance(engine::World& world) {
  return WorldInstance<CharacterScroller>::Get(world);
}

void CharacterScroller::OnCreate() { WorldInstance<CharacterScroller>::Set(GetWorld(), this); }

void CharacterScroller::OnDestroy() { WorldInstance<CharacterScroller>::Clear(GetWorld(), this); }

void CharacterScroller::OnEnable() {
  // The short circuit matters: once another listener has taken the press, Back is not run, so one
  // press never closes two things. The connection lasts only until OnDisable.
  backPressed_ = AdManager::BackPressed(GetWorld()).Add([this](bool& taken) { taken = taken || Back(); });
}

void CharacterScroller::OnDisable() { backPressed_.Reset(); }

void CharacterScroller::Start() { LayOut(); }

// The pointer goes first, so a release that changes the current copy shows its name, price and
// button in the same frame.
void CharacterScroller::Update() {
  HandlePointer();
  RefreshPanel();
}

void CharacterScroller::LayOut() {
  CharacterManager* manager = CharacterManager::Instance(GetWorld());
  // Leaving here keeps the carousel empty, which the rest copes with: CurrentCharacterComponent
  // gives null, RefreshPanel stops after the gem balance, and the nearest-copy search finds
  // nothing.
  ENGINE_CHECK_OR_RETURN(manager != nullptr && !manager->characters.empty(), ,
                         "CharacterScroller: no character catalogue to show");
  const int count = static_cast<int>(manager->characters.size());
  const int index = manager->ClampedCurrentCharacterIndex();
  const engine::Quat rotation = engine::EulerToQuat(originalRotation);
  for (int i = 0; i < count; ++i) {
    const engine::GameObject* original = manager->characters[static_cast<size_t>(i)].Get();
    if (original == nullptr) continue;  // the catalogue drops unusable entries; a template gone is one
    engine::GameObject& copy = GetWorld().Instantiate(*original, centerPoint, rotation);
    Character* character = copy.GetComponent<Character>();
    // Set before ShowLocked below, which finds the template's colours through this number. It is
    // the catalogue index, not the place in listCharacter: the two differ once an entry has been
    // skipped.
    character->characterSequenceNumber = i;
    listCharacter.emplace_back(&copy);
    copy.transform.SetLocalScale(originalScale);
    // Offsets count from the chosen character, so that one starts at the centre. With a spacing of
    // 3 and index 2, copies 0 to 3 stand at x -6, -3, 0 and 3 from centerPoint.
    copy.transform.SetPosition(centerPoint + engine::Vec3(characterSpace * static_cast<float>(i - index), 0.0f, 0.0f));
    ShowLocked(copy, !character->IsUnlocked());
    copy.transform.SetParent(&Object(), true);
    if (i == index) currentCharacter = &copy;
  }
  // The same pose MoveAndScale gives at distance 0, so the first drag step continues from it
  // without a jump in size or depth.
  if (engine::GameObject* current = currentCharacter.Get()) {
    engine::Transform& t = current->transform;
    t.SetLocalScale(originalScale * maxScale);
    t.SetPosition(t.Position() + engine::Vec3(0.0f, 0.0f, moveForwardAmount));
  }
  lastCurrentCharacter.Reset();
  StartRotateCurrentCharacter();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] pointer

void CharacterScroller::HandlePointer() {
  const engine::Input& input = GetWorld().GetInput();
  const engine::Time& time = GetWorld().GetTime();
  const engine::Vec3 pointer(input.PointerPosition(), 0.0f);
  if (input.PointerDown()) {
    startPos = pointer;
    startTime = time.time;
    // Cleared on every press, so a plain tap, or a press that began on the UI, reaches the release
    // with nothing to snap.
    hasMoved = false;
    // A press on a button or an open panel is the UI's: sliding off it does not turn the carousel
    // behind (the choice would change under the video offer or the reward).
    pressOnUI_ = input.PointerOverUI();
  } else if (input.PointerHeld() && !pressOnUI_) {
    endPos = pointer;
    endTime = time.time;
    const float dx = std::abs(startPos.x - endPos.x);
    const float dy = std::abs(startPos.y - endPos.y);
    // No game time between the samples (the time scale is 0): there is no speed to measure, so the
    // sample waits like one below the threshold.
    const double elapsed = endTime - startTime;
    if (dx >= swipeThresholdX && dy <= swipeThresholdY && elapsed > 0.0) {
      hasMoved = true;
      // Only the first counted step gets in here, as the call clears the flag; later steps of the
      // drag do not start another reset turn.
      if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
      // The row follows the finger: a pointer moving right has a larger end x, which gives +1.
      const float direction = startPos.x - endPos.x < 0.0f ? 1.0f : -1.0f;
      // Pixels a second over ten; the frame time comes back in on the next line. A step of 20
      // pixels in a single 0.02 s frame gives 100, then 100 * 0.25 * 0.02 = 0.5 world units.
      const float speed = static_cast<float>(dx / elapsed / 10.0);
      const engine::Vec3 moveVector(direction * speed * scrollSpeedFactor * time.deltaTime, 0.0f, 0.0f);
      for (const engine::ObjectRef& copy : listCharacter) {
        if (copy) MoveAndScale(copy->transform, moveVector);
      }
      // Only a counted step moves the reference sample; without this the same distance would be
      // applied again on the next frame.
      startPos = endPos;
      startTime = endTime;
    }
  }
  if (input.PointerUp() && hasMoved) {
    // Kept before the search overwrites it: SnapAndRotate compares the two to tell whether the
    // drag came back to the same copy.
    lastCurrentCharacter = currentCharacter;
    currentCharacter = FindCharacterNearestToCenter();
    if (engine::GameObject* current = currentCharacter.Get()) {
      // Signed way the whole row still has to go: a copy resting 0.9 right of the centre gives
      // -0.9, a move to the left.
      StartRoutine(SnapAndRotate(centerPoint.x - current->transform.Position().x));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] panel

Character* CharacterScroller::CurrentCharacterComponent() const {
  const engine::GameObject* current = currentCharacter.Get();
  return current != nullptr ? current->GetComponent<Character>() : nullptr;
}

void CharacterScroller::RefreshPanel() {
  // A panel takes every tap until it closes: the way back shows again with the screen.
  SetShown(backButton.Get(), !engine::Shown(videoPanel) && !engine::Shown(rewardUI));
  const GemManager* gems = GemManager::Instance(GetWorld());
  const int collected = gems != nullptr ? gems->CollectedGems() : 0;
  SetLabelNumber(totalCoins.Get(), collected);
  const Character* character = CurrentCharacterComponent();
  // With no current copy the widgets below keep their last state.
  if (character == nullptr) return;
  // Each widget is switched once, to where the steps "price unless free, then nothing but select
  // when owned" leave it, so an owned character's price is not shown and hidden again every frame.
  const bool owned = character->IsUnlocked();  // free or bought
  // A balance equal to the price is enough. Together with owned this leaves exactly one of the
  // three buttons to show.
  const bool affordable = collected >= GameValues::BallPrice;
  SetShown(characterPriceText, !owned);
  SetShown(characterPriceImg, !owned);
  if (!owned) SetLabelNumber(characterPriceText.Get(), GameValues::BallPrice);
  SetShown(selectButon, owned);
  SetShown(unlockButton, !owned && affordable);
  SetShown(lockButton, !owned && !affordable);
  engine::World& world = GetWorld();
  // TextId::COUNT stands for "no localized name"; the character's own characterName is shown then.
  SetLabelText(characterNameText.Get(), character->shownName != TextId::COUNT ? Localized(world, character->shownName)
                                                                              : character->characterName);
  const CharacterManager* manager = CharacterManager::Instance(world);
  const bool inUse =
      manager != nullptr && manager->ClampedCurrentCharacterIndex() == character->characterSequenceNumber;
  SetLabelText(selectLabel.Get(), Localized(world, inUse ? TextId::SELECTED : TextId::SELECT));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] carousel

void CharacterScroller::ShowLocked(engine::GameObject& character, bool locked) const {
  // Colour and glow are set in two passes over the same children; white as the tint gives back the
  // designed colour.
  SetColor(character, locked ? lockColor : WHITE);
  const std::span<engine::GameObject* const> parts = character.transform.Children();
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* renderer = parts[i]->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) continue;  // said by SetColor
    const engine::MeshRenderer* designed = DesignedPart(character, i);
    // An unlocked part takes its glow from the template, because the copy's own material may still
    // carry lockGlow. Without a template part the copy keeps the glow it has.
    const engine::Color glow = locked ? lockGlow
                               : designed != nullptr && designed->SharedMaterial()
                                   ? designed->SharedMaterial()->GetColor(engine::Material::EMISSION_COLOR)
                                   : renderer->OwnMaterial().GetColor(engine::Material::EMISSION_COLOR);
    renderer->OwnMaterial().SetColor(engine::Material::EMISSION_COLOR, glow);
  }
}

void CharacterScroller::SetColor(engine::GameObject& character, const engine::Color& color) const {
  // The parts' colours are the look itself (no texture under them), so a tint multiplies the colour
  // the character was designed with: white shows it as designed, the lock colour darkens it.
  const std::span<engine::GameObject* const> parts = character.transform.Children();
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* renderer = parts[i]->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
      engine::log::Error("CharacterScroller: part \"{}\" of \"{}\" has no renderer to tint", parts[i]->Name(),
                         character.Name());
      continue;
    }
    // Starting from the template's colour keeps repeated tints from piling up. A part designed as
    // 0.8 goes to 0 under a black lock colour, and white brings it back to 0.8; multiplying the
    // copy's darkened colour would leave it at 0.
    const engine::MeshRenderer* designed = DesignedPart(character, i);
    const engine::Color colour = designed != nullptr && designed->SharedMaterial()
                                     ? designed->SharedMaterial()->GetColor()
                                     : renderer->OwnMaterial().GetColor();
    renderer->OwnMaterial().SetColor(engine::Material::COLOR, colour * color);
  }
}

// Parts are matched by child order, so a copy's direct children must stay in the template's order.
// Null when the template is gone, has fewer children, or has no renderer on that child; callers
// then fall back to the copy's own material.
const engine::MeshRenderer* CharacterScroller::DesignedPart(const engine::GameObject& copy, size_t part) const {
  const engine::GameObject* design = DesignOf(copy);
  if (design == nullptr || static_cast<int>(part) >= design->transform.ChildCount()) return nullptr;
  return design->transform.Child(static_cast<int>(part))->GetComponent<engine::MeshRenderer>();
}

const engine::GameObject* CharacterScroller::DesignOf(const engine::GameObject& copy) const {
  const CharacterManager* manager = CharacterManager::Instance(GetWorld());
  const Character* character = copy.GetComponent<Character>();
  if (manager == nullptr || character == nullptr) return nullptr;
  // A negative number turns into a huge size_t and fails the range test below, so one comparison
  // covers both ends.
  const auto index = static_cast<size_t>(character->characterSequenceNumber);
  return index < manager->characters.size() ? manager->characters[index].Get() : nullptr;
}

void CharacterScroller::MoveAndScale(engine::Transform& tf, const engine::Vec3& moveVector) const {
  engine::Vec3 position = tf.Position() + moveVector;
  const float d = std::abs(position.x - centerPoint.x);
  // Half the spacing, so two neighbours are never raised together: one starts to grow where the
  // other has just shrunk back. A spacing of 0 takes the else branch and never divides.
  const float half = characterSpace * 0.5f;
  if (d < half) {
    // 1 at the centre, falling to 0 at half the spacing. With the default values, a copy 0.75 away
    // has t = 0.5, so its scale factor is 1.25 and it stands 1 unit forward. Depth is set from
    // centerPoint, not added, so repeated moves cannot make it drift.
    const float t = 1.0f - d / half;
    tf.SetLocalScale(originalScale * engine::Lerp(minScale, maxScale, t));
    position.z = centerPoint.z + engine::Lerp(0.0f, moveForwardAmount, t);
  } else {
    tf.SetLocalScale(originalScale * minScale);
    position.z = centerPoint.z;
  }
  tf.SetPosition(position);
}

engine::GameObject* CharacterScroller::FindCharacterNearestToCenter() const {
  engine::GameObject* nearest = nullptr;
  float best = 0.0f;
  for (const engine::ObjectRef& copy : listCharacter) {
    engine::GameObject* o = copy.Get();
    if (o == nullptr) continue;
    // Only x counts: depth already depends on the distance from the centre, and including it would
    // distort the comparison.
    const float d = std::abs(o->transform.Position().x - centerPoint.x);
    if (nearest == nullptr || d < best) nearest = o, best = d;
  }
  return nearest;
}

void CharacterScroller::StartRotateCurrentCharacter() {
  // The old spin ends before its handle is overwritten; otherwise nothing could stop it any more
  // and two spins would turn at once.
  rotateRoutine.Stop();
  isCurrentCharacterRotating = false;
  // The routine keeps the copy it is given, so a later change of currentCharacter does not
  // redirect it; the spin has to be started again for a new copy.
  rotateRoutine = StartRoutine(CRRotateCharacter(currentCharacter));
  isCurrentCharacterRotating = true;
}

void CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
  rotateRoutine.Stop();
  isCurrentCharacterRotating = false;
  // The copy is handed over now, before a release can make another one current, so the reset turns
  // the copy that was spinning.
  if (resetRotation) StartRoutine(CRResetCharacterRotation(currentCharacter));
}

engine::Routine CharacterScroller::SnapAndRotate(float snapDistance) {
  const float abs = std::abs(snapDistance);
  // Speed follows the distance, so near and far snaps both take about snapTime: 0.9 units in 0.3 s
  // is 3 units a second. A distance of 0 skips the loop and goes straight to the spin.
  const float speed = abs / snapTime;
  const float sign = snapDistance < 0.0f ? -1.0f : 1.0f;
  float moved = 0.0f;
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->PlaySound(sound->tick, true, 1.0f);
  while (std::abs(moved) < abs) {
    const float r = std::abs(abs - std::abs(moved));
    // Clamped to what is left, so a long frame cannot carry the row past the centre. With 0.02
    // left and a step of 0.06, the row moves 0.02 and the loop ends.
    const float step = std::clamp(sign * speed * GetWorld().GetTime().deltaTime, -r, r);
    for (const engine::ObjectRef& copy : listCharacter) {
      if (copy) MoveAndScale(copy->transform, {step, 0.0f, 0.0f});
    }
    moved += step;
    co_await engine::NextFrame{};
  }
  // A counted drag step stops a running spin, so even a return to the same copy normally restarts
  // it below. It is left alone only when it is already running again, for instance because an
  // earlier snap finished during this one.
  if (currentCharacter == lastCurrentCharacter && rotateRoutine.IsRunning()) co_return;
  rotateRoutine.Stop();
  isCurrentCharacterRotating = false;
  StartRotateCurrentCharacter();
}

engine::Routine CharacterScroller::CRRotateCharacter(engine::ObjectRef charTf) {
  // Looked up anew each frame, so the spin ends by itself once the copy is gone.
  while (engine::GameObject* o = charTf.Get()) {
    // The showcase spin is decoration: none with reduced motion.
    if (!PlayerSettings::Of(GetWorld()).ReducedMotion())
      o->transform.Rotate({0.0f, rotateSpeed * GetWorld().GetTime().deltaTime, 0.0f});
    co_await engine::NextFrame{};
  }
}

engine::Routine CharacterScroller::CRResetCharacterRotation(engine::ObjectRef charTf) {
  const engine::GameObject* o = charTf.Get();
  if (o == nullptr) co_return;
  const engine::Vec3 start = o->transform.EulerAngles();
  const engine::Vec3 end = originalRotation;
  // As numbers, not the shortest way: from 350 the turn runs back through 349, 348 ... to 0.
  const float rotateTime = std::abs(end.y - start.y) / resetRotateSpeed;
  float elapsed = 0.0f;
  while (elapsed < rotateTime) {
    elapsed += GetWorld().GetTime().deltaTime;
    // Capped at 1, so the last pass lands exactly on originalRotation. Reduced motion gets there
    // on the first pass.
    const float t = PlayerSettings::Of(GetWorld()).ReducedMotion() ? 1.0f : std::min(elapsed / rotateTime, 1.0f);
    engine::GameObject* turning = charTf.Get();
    if (turning == nullptr) co_return;
    turning->transform.SetEulerAngles(start + (end - start) * t);
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] buttons

void CharacterScroller::UnlockButton() {
  Character* character = CurrentCharacterComponent();
  ENGINE_CHECK_OR_RETURN(character != nullptr, , "CharacterScroller: no current character to unlock");
  // A refused unlock leaves tint, buttons and sound as they are.
  if (!character->Unlock()) return;
  const GemManager* wallet = GemManager::Instance(GetWorld());
  engine::log::Info("CharacterScroller: {} is bought; the wallet holds {}", character->characterName,
                    wallet != nullptr ? wallet->CollectedGems() : 0);
  ShowLocked(character->Object(), false);
  // A purchase is celebrated: the gift sound and a burst behind the character.
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->PlaySound(sound->giftCollected, true, 1.0f);
  if (engine::GameObject* burst = purchaseBurst.Get()) {
    // Off first, so that a burst still active from an earlier purchase starts again.
    burst->SetActive(false);
    burst->SetActive(true);
  }
  AdManager::GetInstance(GetWorld()).UserCustomEvent(AdManager::UNLUCK_BALL_COST_DIAMOND);
  Vibrate(GetWorld(), Haptic::Purchase);
  // The same state RefreshPanel reaches for an owned character, set here without waiting for its
  // next run.
  SetShown(unlockButton, false);
  SetShown(selectButon, true);
}

void CharacterScroller::SelectButton() {
  const Character* character = CurrentCharacterComponent();
  CharacterManager* manager = CharacterManager::Instance(GetWorld());
  ENGINE_CHECK_OR_RETURN(character != nullptr && manager != nullptr, ,
                         "CharacterScroller: no current character or catalogue to select from");
  // Stored before the scene is loaded, as this screen and its copies may go with the load.
  manager->SetCurrentCharacterIndex(character->characterSequenceNumber);
  GetWorld().LoadScene(GAME_SCENE);
}

void CharacterScroller::LockButton() {
  SetShown(videoPanel.Get(), true);
  if (TipBox* tip = TipBox::Instance(GetWorld())) {
    tip->ShowMessage(std::string(Localized(GetWorld(), TextId::GEMS_SHORT)), GEMS_SHORT_FROM, GEMS_SHORT_TO,
                     GEMS_SHORT_SECONDS);
  }
}

void CharacterScroller::CloseButton() { GetWorld().LoadScene(GAME_SCENE); }

bool CharacterScroller::Back() {
  // The reward is looked at before the video offer, so if both are open one press closes only the
  // reward. Every branch handles the press, hence the constant true.
  if (engine::GameObject* reward = rewardUI.Get(); reward != nullptr && reward->ActiveInHierarchy()) {
    reward->SetActive(false);  // paid in full as it goes
  } else if (engine::GameObject* video = videoPanel.Get(); video != nullptr && video->ActiveInHierarchy()) {
    CloseVideoPanel();
  } else {
    CloseButton();
  }
  return true;
}

void CharacterScroller::CloseVideoPanel() { SetShown(videoPanel.Get(), false); }

void CharacterScroller::WatchVideoReward() {
  engine::World& world = GetWorld();
  if (!RewardedVideoRequest::Ready(world, "WatchVideoReward")) return;
  AdManager& ads = AdManager::GetInstance(world);
  ads.UserCustomEvent(AdManager::SELECT_BALL_ADS);
  // The answer may come after this screen has gone (the SDK was slow and the player selected a
  // character meanwhile): then nothing of the screen is touched, but the gems are still paid.
  ads.ShowRewardedAds([&world, self = engine::Ref<CharacterScroller>(this)](ShowResult result) {
    CharacterScroller* scroller = self.Get();
    if (result == ShowResult::Finished) {
      // The video's gems are on disk at once, whichever way they are paid.
      const engine::KeyValueStore::Transaction paid(engine::Store(world));
      if (scroller != nullptr) {
        scroller->PayVideoReward();
      } else if (GemManager* gems = GemManager::Instance(world)) {
        engine::log::Info("WatchVideoReward: the character screen has gone; {} gems go to the wallet", VIDEO_REWARD);
        gems->AddGems(VIDEO_REWARD);
      }
    }
    // Any answer closes the offer, not only a finished video; without one, no gems are paid.
    if (scroller != nullptr) scroller->CloseVideoPanel();
  });
}

// Runs inside the transaction that WatchVideoReward's answer opens. The gems go one way only: to
// the wallet when the panel or its controller is missing, otherwise through the controller.
void CharacterScroller::PayVideoReward() {
  engine::GameObject* panel = rewardUI.Get();
  auto* controller = panel != nullptr ? panel->GetComponent<RewardUIController>() : nullptr;
  if (controller == nullptr) {
    engine::log::Error("CharacterScroller: no reward panel to pay the video's {} gems; they go to the wallet",
                       VIDEO_REWARD);
    if (GemManager* gems = GemManager::Instance(GetWorld())) gems->AddGems(VIDEO_REWARD);
    return;
  }
  panel->SetActive(true);
  controller->Reward(VIDEO_REWARD);
}

}  // namespace quintara
