// The ball's frame: look down, attach, centre, score, report segments, fall, tap, roll, spin.
#include "game/core/player_controller.h"

#include "engine/physics/volume.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/character_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/development_keys.h"
#include "game/core/game_manager.h"
#include "game/core/gem_controller.h"
#include "game/core/gem_manager.h"
#include "game/core/score_manager.h"
#include "game/sound/sound_manager.h"

namespace quintara {
namespace {
const engine::Vec3 DOWN(0, -1, 0);
}

void PlayerController::OnEnable() {
  newGameEvent_ = GameManager::NewGameEvent(GetWorld()).Add([this](GameEvent e) { GameManager_NewGameEvent(e); });
}

void PlayerController::OnDisable() { newGameEvent_.Reset(); }

// A Start event during a run is ignored. After a fall it is accepted again, because Update clears
// isRunning there.
void PlayerController::GameManager_NewGameEvent(GameEvent e) {
  if (e != GameEvent::Start || isRunning) return;
  isRunning = true;
  engine::log::Info("Start event received");
}

// With both references cleared, the first plane or bridge under the ball counts as new. The
// renderer keeps its own material when there is no character manager or it has no material to
// give.
void PlayerController::Start() {
  movingDirection = {1, 0, 0};
  previousPlane.Reset();
  previousBridge.Reset();
  auto* renderer = Object().GetComponent<engine::MeshRenderer>();
  CharacterManager* characters = CharacterManager::Instance(GetWorld());
  if (renderer != nullptr && characters != nullptr) {
    if (engine::MaterialPtr material = characters->GetCurrentCharacterMaterial()) {
      renderer->SetSharedMaterial(std::move(material));
    }
  }
}

bool PlayerController::CastDown(const engine::Vec3& from) {
  return engine::Raycast(GetWorld(), from, DOWN, RAY_LENGTH, hit);
}

// Later checks win, so S held with Space gives 1. S also drops the speed-up that ScoreManager has
// added to the time scale.
void PlayerController::DevelopmentKeys() {
  if (!DevelopmentKeysOn(GetWorld())) return;
  const engine::Input& input = GetWorld().GetInput();
  float& timeScale = GetWorld().GetTime().timeScale;
  if (input.KeyHeld(engine::Key::Space)) timeScale = 0.0f;
  if (input.KeyHeld(engine::Key::A)) timeScale = 0.1f;
  if (input.KeyHeld(engine::Key::S)) timeScale = 1.0f;
}

void PlayerController::Update() {
  // Runs before the early return, so A or S can restart time that Space has stopped.
  DevelopmentKeys();
  engine::World& world = GetWorld();
  const float dt = world.GetTime().deltaTime;
  // A frame in which game time stands still (a count-in, a video) is no frame of the run: the ball
  // neither rolls nor looks, so no centring starts that the still time could not end.
  if (!isRunning || dt <= 0.0f) return;
  engine::Transform& t = GetTransform();
  GameManager* gm = gameManager.Get();

  // Look down: attach to what is under the ball.
  const float z0 = t.LocalPosition().z;
  rayCheckObject = {t.Position(), DOWN};
  bool onPlane = false;
  if (CastDown(rayCheckObject.origin)) {
    engine::GameObject* obj = hit.object.Get();
    engine::GameObject* segment = obj->transform.Parent();
    const int segmentId = segment != nullptr ? segment->Id() : 0;
    if (CurrentPath != segmentId) {
      engine::log::Info("New path!");
      // Raised before CurrentPath changes, so a handler that reads it still finds the segment
      // being left.
      NewPath.Raise(CurrentPath);
      CurrentPath = segmentId;
    }
    // The time to cover the sideways offset at rolling speed: 0.9 off centre at speed 9 takes 0.1
    // s.
    const float fixTime = std::abs(z0) / speed;
    // The first frame on a bridge scores and attaches; centring waits for the frames after it.
    if (obj->CompareTag("Bridge")) {
      if (previousBridge != obj) {
        if (ScoreManager* score = ScoreManager::Instance(GetWorld())) score->AddScore(1);
        t.SetParent(obj);
        previousBridge = obj;
        FixedRotation();
      } else {
        StartRoutine(FixedPosition(fixTime, t.LocalPosition().z, 0.0f));
      }
      // Read again in each frame on the bridge, so the ball follows it while it turns. A plane's
      // direction is taken once, on attaching.
      movingDirection = obj->transform.Right();
    } else {
      onPlane = true;
      if (previousPlane != obj) {
        previousPlane = obj;
        t.SetParent(obj);
        movingDirection = obj->transform.Right();
        StartRoutine(FixedPosition(fixTime, t.LocalPosition().z, 0.0f));
        FixedRotation();
      }
    }
  }

  // Fall check.
  if (!CastDown(t.Position()) && !disableCheckGameOver) {
    engine::log::Info("game over!");
    // Counted before PlayerFall is raised, so its handlers see the new total. The rest of this
    // Update still runs; the cleared isRunning takes effect from the next frame.
    if (gm != nullptr) ++gm->gameOverCount;
    isRunning = false;
    PlayerFall(GetWorld()).Raise();
    t.SetParent(nullptr);
    fallingRoutine = StartRoutine(PlayerFalling());
  }

  // Tap: every bridge swings.
  const engine::Input& input = world.GetInput();
  if (input.PointerDown() && !touchDisable && !input.PointerOverUI()) {
    if (SoundManager* sound = SoundManager::Instance(world)) sound->PlaySound(sound->rotateBridge, true, 1);
    touchDisable = true;
    if (gm != nullptr) gm->RotateAllBridge();
  }

  // Roll, slower while centring on a plane, and spin.
  const float v = onPlane && isFixingPosition ? speed * 0.5f : speed;
  t.SetPosition(t.Position() + movingDirection * v * dt);
  t.Rotate({0, 0, -SPIN_DEGREES_PER_SECOND * dt});
}

// Clears only the turn about y relative to the parent, lining the ball up with the piece; z keeps
// the spin angle reached so far.
void PlayerController::FixedRotation() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles({e.x, 0, e.z});
}

// Moves local z linearly and leaves x and y to the roll in Update. From 0.9 to 0 in 0.1 s with
// frames of 0.04 s, z goes 0.54, 0.18, 0; the clamp stops it overshooting. A time of 0 skips the
// loop, so nothing is divided by it.
engine::Routine PlayerController::FixedPosition(float time, float startZ, float endZ) {
  isFixingPosition = true;
  float t = 0.0f;
  while (t < time) {
    t += GetWorld().GetTime().deltaTime;
    engine::Vec3 local = GetTransform().LocalPosition();
    local.z = startZ + (endZ - startZ) * std::min(t / time, 1.0f);
    GetTransform().SetLocalPosition(local);
    co_await engine::NextFrame{};
  }
  isFixingPosition = false;
}

engine::Routine PlayerController::PlayerFalling() {
  engine::Transform& t = GetTransform();
  while (true) {
    t.SetPosition(t.Position() + movingDirection * speed * GetWorld().GetTime().deltaTime);
    if (!CastDown(t.Position())) break;
    co_await engine::NextFrame{};
  }
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->PlaySound(sound->gameOver, true, 1);
  while (t.Position().y > -100.0f) {
    t.SetPosition(t.Position() + engine::Vec3(0, -1, 0));
    co_await engine::NextFrame{};
  }
}

void PlayerController::BackToLastPlane() {
  // Stopped first, or the routine would go on pulling the ball down after it is put back.
  fallingRoutine.Stop();
  engine::GameObject* plane = previousPlane.Get();
  if (plane == nullptr) {
    engine::log::Error("BackToLastPlane: the last plane is gone");
    return;
  }
  engine::Transform& t = GetTransform();
  t.SetParent(plane);
  const engine::Vec3 p = plane->transform.Position();
  // The centre of the plane, so no centring is needed: previousPlane still names this plane and
  // Update does not attach to it again.
  t.SetPosition({p.x, 0.5f, p.z});
  movingDirection = plane->transform.Right();
  FixedRotation();
  if (CameraController* camera = cameraController.Get()) camera->ResetPosition();
  // Looks from the plane's centre 3 units along the new direction. If nothing is there to roll
  // onto, the bridges are swung once.
  if (!engine::Raycast(GetWorld(), p, movingDirection, 3.0f, hit)) {
    if (GameManager* gm = gameManager.Get()) gm->RotateAllBridge();
  }
  // The next bridge scores even if it is the one the ball was on before the fall.
  previousBridge.Reset();
}

void PlayerController::AddGem(int count) {
  if (GemManager* gems = GemManager::Instance(GetWorld())) gems->AddGems(count);
}

void PlayerController::OnTriggerEnter(engine::Volume& other) {
  engine::GameObject& gem = other.Object();
  if (!gem.CompareTag("Gem")) return;
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->PlaySound(sound->earnCoin, true, 1);
  if (GemManager* gems = GemManager::Instance(GetWorld())) gems->AddGems(1);
  // Switched off before the gem rises, so it cannot be collected twice.
  if (auto* volume = gem.GetComponent<engine::BoxVolume>()) volume->SetEnabled(false);
  if (auto* controller = gem.GetComponent<GemController>()) controller->GoUp();
}

}  // namespace quintara
