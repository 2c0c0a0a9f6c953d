// The character screen's carousel: a row of display copies of every character, browsed by
// horizontal swipes. The copy nearest the centre is the current one: drawn larger, pushed forward
// and spinning; locked copies carry the lock tint. Below the row the screen shows the gem balance,
// the price and one of select (owned), unlock (affordable) and lock (opens the video offer).
//
// [SECTION] editor values  [SECTION] buttons  [SECTION] carousel  [SECTION] lifecycle
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quintara {

class Character;

class CharacterScroller final : public engine::ComponentOf<CharacterScroller> {
 public:
  static constexpr const char* GAME_SCENE = "Main";  // where a selection goes
  static constexpr int VIDEO_REWARD = 100;           // gems for a finished video
  // The tip of a price out of reach, as the video offer opens: it lands under the offer's card.
  static constexpr engine::Vec2 GEMS_SHORT_FROM{0.0f, -640.0f};
  static constexpr engine::Vec2 GEMS_SHORT_TO{0.0f, -330.0f};
  static constexpr float GEMS_SHORT_SECONDS = 1.6f;

  // [SECTION] editor values
  engine::ObjectRef videoPanel;  // offers a rewarded video for gems
  engine::ObjectRef rewardUI;    // the reward panel (carries RewardUIController)
  float minScale = 1.0f;         // scale factor of copies away from the centre
  float maxScale = 1.5f;         // of the copy exactly at the centre
  float characterSpace = 3.0f;   // world units between neighbours along x
  float moveForwardAmount = 2.0f;
  float swipeThresholdX = 5.0f;   // screen pixels a drag step must cover sideways to count
  float swipeThresholdY = 30.0f;  // and may wander up or down at most
  float rotateSpeed = 30.0f;      // spin of the current copy, degrees a second
  float snapTime = 0.3f;          // seconds
  float resetRotateSpeed = 180.0f;
  float scrollSpeedFactor = 0.25f;
  engine::Vec3 centerPoint{0.0f};
  engine::Vec3 originalScale{1.0f};
  engine::Vec3 originalRotation{0.0f};  // Euler degrees, the rest rotation of every copy
  engine::Ref<engine::Text> totalCoins;
  engine::Ref<engine::Text> characterPriceText;
  engine::Ref<engine::Image> characterPriceImg;
  engine::Ref<engine::Button> selectButon;
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Button> lockButton;  // opens videoPanel
  engine::Color lockColor{0.0f, 0.0f, 0.0f, 1.0f};
  // The glow of a locked copy: with a lock colour that darkens it, it reads as a lit silhouette,
  // so a locked character never sinks into the background. Black: none.
  engine::Color lockGlow{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<engine::Text> characterNameText;  // the centred character's name
  engine::Ref<engine::Text> selectLabel;        // the select button's: "SELECTED" for the one in use
  engine::ObjectRef purchaseBurst;              // shown afresh, from its entry state, on each purchase
  engine::ObjectRef backButton;                 // back to the game; hidden while a panel is open

  // [SECTION] buttons
  void UnlockButton();
  void SelectButton();
  // Opens the video offer and says in the tip box why: the gems do not reach the price.
  void LockButton();
  // Back to the game, the choice left as it was.
  void CloseButton();
  // The back key: closes an open panel first, else leaves the screen as CloseButton does.
  bool Back();
  // Asks for a rewarded video worth VIDEO_REWARD gems; does nothing while one is on its way, so a
  // second tap cannot replace the request whose video the player is watching.
  void WatchVideoReward();
  void CloseVideoPanel();

  // [SECTION] carousel
  // Tints the material copy of every direct child's own renderer (white: as designed); the root and
  // deeper parts keep theirs, and so does the template.
  void SetColor(engine::GameObject& character, const engine::Color& color) const;
  // The lock tint and glow, or the look as designed.
  void ShowLocked(engine::GameObject& character, bool locked) const;
  // Moves one copy, then scales it and pushes it forward by how near the centre it is.
  void MoveAndScale(engine::Transform& tf, const engine::Vec3& moveVector) const;
  // Ties keep the earlier copy; null for an empty carousel.
  engine::GameObject* FindCharacterNearestToCenter() const;
  void StartRotateCurrentCharacter();
  void StopRotateCurrentCharacter(bool resetRotation);
  engine::Routine SnapAndRotate(float snapDistance);
  engine::Routine CRRotateCharacter(engine::ObjectRef charTf);
  engine::Routine CRResetCharacterRotation(engine::ObjectRef charTf);

  // The display copies in catalogue order, and the one that is (or is becoming) centred.
  const std::vector<engine::ObjectRef>& Characters() const { return listCharacter; }
  engine::GameObject* CurrentCharacter() const { return currentCharacter.Get(); }
  bool IsCurrentCharacterRotating() const { return isCurrentCharacterRotating; }

  // [SECTION] lifecycle
  // The world's carousel (the character screen's), or null; read through it rather than searched
  // for, as the bot and the screens walk look every frame.
  static CharacterScroller* Instance(engine::World& world);
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void LayOut();
  void HandlePointer();
  void RefreshPanel();
  Character* CurrentCharacterComponent() const;
  // Shown and credited by the reward panel; straight into the wallet when there is none.
  void PayVideoReward();
  // The catalogue's template a display copy was made from, and the renderer of one of its parts.
  const engine::GameObject* DesignOf(const engine::GameObject& copy) const;
  const engine::MeshRenderer* DesignedPart(const engine::GameObject& copy, size_t part) const;

  std::vector<engine::ObjectRef> listCharacter;
  engine::ObjectRef currentCharacter;
  engine::ObjectRef lastCurrentCharacter;  // the current copy before the last release of a drag
  engine::RoutineHandle rotateRoutine;     // the spin of the current copy
  engine::Vec3 startPos{0.0f};             // pointer (screen pixels, z 0) of the last counted sample
  engine::Vec3 endPos{0.0f};               // of the newest sample
  // Game seconds of those samples; double, so that a long session still tells one frame from the
  // next (a float of game time past a day cannot).
  double startTime = 0.0;
  double endTime = 0.0;
  bool isCurrentCharacterRotating = false;
  bool hasMoved = false;            // a drag step counted since the pointer went down
  bool pressOnUI_ = false;          // the pointer went down over the UI: no drag until it is up
  engine::Connection backPressed_;  // held while active
};

}  // namespace quintara
