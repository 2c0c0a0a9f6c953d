// Builds "Main" the way an editor would have laid it out.
//
// [SECTION] pieces and segments  [SECTION] keepers  [SECTION] the scene
#include "game/scenes/main_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/app/app_info.h"
#include "game/app/utilities.h"
#include "game/characters/character_manager.h"
#include "game/core/ball_outline.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/gem_controller.h"
#include "game/core/gem_manager.h"
#include "game/core/path_controller.h"
#include "game/core/path_palette.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/scenes/character_catalogue.h"
#include "game/scenes/cross_promotion_popup.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/main_screens.h"
#include "game/scenes/sound_clips.h"
#include "game/scenes/tip_box_object.h"
#include "game/services/ad_manager.h"
#include "game/services/ads_controller.h"
#include "game/services/leaderboards_manager.h"
#include "game/settings/player_settings.h"
#include "game/sound/sound_manager.h"

namespace quintara::scene {

using engine::GameObject;
using engine::Vec3;
using engine::World;

MainMaterials& Materials() {
  static MainMaterials materials{
      .plane = std::make_shared<engine::Material>("Plane", PLANE_COLOR, PLANE_EMISSION),
      .bridge = std::make_shared<engine::Material>("Bridge", BRIDGE_COLOR),
      .ball = std::make_shared<engine::Material>("Ball", BALL_COLOR),
      .gem = std::make_shared<engine::Material>("Gem", GEM_COLOR, GEM_EMISSION),
      .ballOutline = std::make_shared<engine::Material>("BallOutline", BALL_OUTLINE_COLOR),
  };
  return materials;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] pieces and segments

namespace {

enum class Piece { Plane, LastPlane, Corner, BridgeAlong, BridgeAcross };

Piece PieceOf(char code) {
  switch (code) {
    case 'A':
      return Piece::BridgeAlong;
    case 'C':
      return Piece::BridgeAcross;
    case 'L':
      return Piece::LastPlane;
    default:
      return Piece::Plane;
  }
}

// One piece as a child of its segment; `yaw` is the way the path runs over it.
void AddPiece(World& world, GameObject& segment, Piece piece, Vec3 position, float yaw) {
  const bool bridge = piece == Piece::BridgeAlong || piece == Piece::BridgeAcross;
  const char* name = bridge                      ? "Bridge"
                     : piece == Piece::LastPlane ? "LastPlane"
                     : piece == Piece::Corner    ? "Corner"
                                                 : "Plane";
  GameObject& o = world.CreateObject(name, &segment);
  if (bridge) o.SetTag("Bridge");
  if (piece == Piece::LastPlane) o.SetTag("LastPlane");
  position.y = -PIECE_HEIGHT * 0.5f;
  o.transform.SetLocalPosition(position);
  // A bridge that starts across the way is a quarter turn short of it, so the first swing (+90)
  // brings it along the way with its +x forward.
  o.transform.SetLocalEulerAngles({0, piece == Piece::BridgeAcross ? yaw + 270.0f : yaw, 0});
  const float width = bridge ? BRIDGE_WIDTH : piece == Piece::Corner ? CORNER_WIDTH : PLANE_WIDTH;
  const Vec3 size(PIECE_LENGTH, PIECE_HEIGHT, width);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::MeshKind::Box;
  renderer.size = size;
  renderer.SetSharedMaterial(bridge ? Materials().bridge : Materials().plane);
  o.AddComponent<engine::BoxVolume>().size = size;
}

GameObject& NewSegment(World& world, const char* name, const char* tag, bool asTemplate) {
  GameObject& segment = asTemplate ? world.CreateTemplate(name) : world.CreateObject(name);
  if (tag != nullptr) segment.SetTag(tag);
  segment.AddComponent<PathController>();
  return segment;
}

// Pieces one after another along local +x.
GameObject& StraightSegment(World& world, std::string_view code, bool asTemplate) {
  GameObject& segment = NewSegment(world, "Path", nullptr, asTemplate);
  for (size_t i = 0; i < code.size(); ++i) {
    AddPiece(world, segment, PieceOf(code[i]), {PIECE_LENGTH * static_cast<float>(i), 0, 0}, 0.0f);
  }
  return segment;
}

// A left turn takes the path from +x into +z, a right turn from +z into +x: the first piece runs
// the old way, the corner sits beside its end, flush with its far side, and the rest run the new way.
GameObject& TurnSegment(World& world, std::string_view code, bool left) {
  GameObject& segment = NewSegment(world, "TurnPath", left ? "TurnLeftPath" : "TurnRightPath", true);
  const float oldYaw = left ? 0.0f : 270.0f;
  const float newYaw = left ? 270.0f : 0.0f;
  const float along = PIECE_LENGTH * 0.5f + CORNER_WIDTH * 0.5f;  // corner centre along the old way
  const float aside = PIECE_LENGTH * 0.5f - PLANE_WIDTH * 0.5f;   // and towards the new way
  const auto place = [&](float oldAxis, float newAxis) {
    return left ? Vec3(oldAxis, 0, newAxis) : Vec3(newAxis, 0, oldAxis);
  };
  AddPiece(world, segment, PieceOf(code[0]), {0, 0, 0}, oldYaw);
  AddPiece(world, segment, Piece::Corner, place(along, aside), newYaw);
  for (size_t i = 1; i < code.size(); ++i) {
    AddPiece(world, segment, PieceOf(code[i]), place(along, aside + PIECE_LENGTH * static_cast<float>(i)), newYaw);
  }
  return segment;
}

GameObject& GemTemplate(World& world) {
  GameObject& gem = world.CreateTemplate("Gem");
  gem.SetTag("Gem");
  auto& renderer = gem.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::MeshKind::Gem;
  renderer.size = Vec3(GEM_SIZE);
  renderer.SetSharedMaterial(Materials().gem);
  auto& volume = gem.AddComponent<engine::BoxVolume>();
  volume.size = Vec3(GEM_VOLUME_SIZE);
  volume.isTrigger = true;
  gem.AddComponent<GemController>();
  return gem;
}

// What the scene's light gives an upward face: its ambient and its direct share at the light's angle.
float TopLight() {
  const engine::Light light;
  const float down = std::sin(LIGHT_EULER.x * std::numbers::pi_v<float> / 180.0f);
  return light.ambient.y + light.intensity * std::max(down, 0.0f);
}

const SoundClips& GameSoundClips() {
  static const SoundClips clips = MakeSoundClips();
  return clips;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] keepers (each load brings a copy; the first one survives and later ones remove themselves)

void AddKeepers(World& world) {
  world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
  world.CreateObject("GemManager").AddComponent<GemManager>();
  GameObject& soundObject = world.CreateObject("SoundManager");
  soundObject.AddComponent<engine::AudioSource>();  // plays the music and every effect
  auto& sound = soundObject.AddComponent<SoundManager>();
  const SoundClips& clips = GameSoundClips();
  sound.background.clip = &clips.background;
  sound.buttonClick.clip = &clips.buttonClick;
  sound.rotateBridge.clip = &clips.rotateBridge;
  sound.earnCoin.clip = &clips.earnCoin;
  sound.gameOver.clip = &clips.gameOver;
  sound.tick.clip = &clips.tick;
  sound.giftCollected.clip = &clips.giftCollected;
  AddCharacterCatalogue(world, world.CreateObject("CharacterManager").AddComponent<CharacterManager>());
  world.CreateObject("LeaderboardsManager").AddComponent<LeaderboardsManager>();
  world.CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
  world.CreateObject("AdsController").AddComponent<AdsController>();
  // Placed in the scene, so the SDK starts and shows its banner on the start menu, not at first use.
  world.CreateObject(AdManager::CLASS_NAME).AddComponent<AdManager>();
}

// The settings record and the buttons' toolbox, which every scene holds.
void AddAppObjects(World& world) {
  world.CreateObject("AppInfo").AddComponent<AppInfo>();
  world.CreateObject("Utilities").AddComponent<Utilities>();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the scene

void BuildMainScene(World& world) {
  AddKeepers(world);
  AddAppObjects(world);

  GameObject& controller = world.CreateObject("GameController");
  controller.SetTag("GameController");
  auto& gm = controller.AddComponent<GameManager>();
  gm.initialPath = INITIAL_PATH;
  gm.minPathNumber = MIN_PATH_NUMBER;
  gm.maxPathNumber = MAX_PATH_NUMBER;
  gm.rotateBridgeTime = ROTATE_BRIDGE_TIME;
  gm.gemFrequency = GEM_FREQUENCY;
  gm.planeMaterial = Materials().plane;
  gm.bridgeMaterial = Materials().bridge;
  gm.gemMaterial = Materials().gem;
  gm.gradient = PaletteFor(PlayerSettings::Of(world).Vision()).theme;
  gm.topLight = TopLight();
  for (std::string_view code : STRAIGHT_SEGMENTS) gm.pathArray.emplace_back(&StraightSegment(world, code, true));
  for (std::string_view code : TURN_SEGMENTS) {
    gm.turnLeftPathArray.emplace_back(&TurnSegment(world, code, true));
    gm.turnRightPathArray.emplace_back(&TurnSegment(world, code, false));
  }
  gm.gemTemplate = &GemTemplate(world);
  gm.turnLeftPathManager = &world.CreateObject("TurnLeftPathManager");
  gm.turnRightPathManager = &world.CreateObject("TurnRightPathManager");
  gm.firstPath = &StraightSegment(world, FIRST_SEGMENT, false);

  GameObject& ball = world.CreateObject("Player");
  ball.transform.SetPosition(BALL_START);
  auto& ballRenderer = ball.AddComponent<engine::MeshRenderer>();
  ballRenderer.mesh = engine::MeshKind::Sphere;
  ballRenderer.size = Vec3(BALL_RADIUS * 2.0f);
  ballRenderer.SetSharedMaterial(Materials().ball);
  auto& ballVolume = ball.AddComponent<engine::SphereVolume>();
  ballVolume.radius = BALL_RADIUS;
  ballVolume.isMoving = true;
  auto& player = ball.AddComponent<PlayerController>();
  player.speed = BALL_SPEED;
  player.gameManager = &gm;
  gm.playerController = &player;

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform.SetPosition(BALL_START + CAMERA_OFFSET);
  cameraObject.transform.SetEulerAngles(CAMERA_EULER);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.projection = engine::Projection::Orthographic;
  camera.orthoSize = CAMERA_ORTHO_SIZE;
  camera.minAspect = CAMERA_MIN_ASPECT;
  camera.clearColor = SKY_COLOR;
  auto& follow = cameraObject.AddComponent<CameraController>();
  follow.playerController = &player;
  player.cameraController = &follow;

  GameObject& outline = world.CreateObject("BallOutline");
  auto& outlineRenderer = outline.AddComponent<engine::MeshRenderer>();
  outlineRenderer.mesh = engine::MeshKind::Sphere;
  outlineRenderer.size = Vec3(BALL_RADIUS * 2.0f * BALL_OUTLINE_SCALE, BALL_RADIUS * 2.0f * BALL_OUTLINE_SCALE, 0.02f);
  outlineRenderer.SetSharedMaterial(Materials().ballOutline);
  auto& rim = outline.AddComponent<BallOutline>();
  rim.ball = &ball;
  rim.camera = &cameraObject;

  world.CreateObject("Directional Light").transform.SetEulerAngles(LIGHT_EULER);
  world.Find("Directional Light")->AddComponent<engine::Light>();

  gm.uIManager = &BuildMainScreens(world, gm);
  CreateTipBox(world);  // after the main canvas, on a canvas of its own above every screen
  BuildCrossPromotionPopup(world);
}

}  // namespace quintara::scene
