// Builds "Shop" the way an editor would have laid it out.
#include "game/scenes/shop_scene.h"

#include "engine/render/camera.h"
#include "game/characters/character_scroller.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/shop_scene_values.h"
#include "game/scenes/tip_box_object.h"

namespace quintara::scene {

using engine::GameObject;
using engine::World;

void BuildShopScene(World& world) {
  AddKeepers(world);
  AddAppObjects(world);

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform.SetPosition(shop::CAMERA_POSITION);
  cameraObject.transform.SetEulerAngles(shop::CAMERA_EULER);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fovDegrees = shop::CAMERA_FOV;
  camera.clearColor = SKY_COLOR;
  world.CreateObject("Directional Light").transform.SetEulerAngles(shop::LIGHT_EULER);
  world.Find("Directional Light")->AddComponent<engine::Light>();

  GameObject& carousel = world.CreateObject("CharacterScroller");
  carousel.transform.SetPosition(shop::CAROUSEL_POSITION);
  auto& scroller = carousel.AddComponent<CharacterScroller>();
  scroller.centerPoint = shop::CAROUSEL_POSITION;
  scroller.originalScale = shop::CHARACTER_SCALE;

  CreateTipBox(world);
}

}  // namespace quintara::scene
