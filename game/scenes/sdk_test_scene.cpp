// Lays out the SDK's test panel: a column of buttons, each named after the operation it calls,
// labelled in Chinese until the toggle switches them.
#include "game/scenes/sdk_test_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/screen_blocks.h"
#include "game/services/sdk_test_panel.h"
#include "game/services/zqs_sdk_callback.h"
#include "game/texts/texts.h"

namespace quintara::scene {
namespace {

using engine::GameObject;
using engine::Vec2;

const engine::Color BACKGROUND{0.10f, 0.11f, 0.16f, 1.0f};
const engine::Color BUTTON{0.27f, 0.45f, 0.85f, 1.0f};
const engine::Color TOGGLE{0.45f, 0.48f, 0.56f, 1.0f};
constexpr Vec2 BUTTON_SIZE{440.0f, 96.0f};
constexpr float FIRST_Y = 430.0f;  // reference pixels from the canvas centre
constexpr float ROW = 120.0f;

struct ButtonDesc {
  const char* name;
  TextId label;
};

// In Chinese, as the panel starts (`isEn` false); the banner's next press hides it.
constexpr ButtonDesc BUTTONS[] = {
    {"gift_exchange", TextId::SDK_GIFT_EXCHANGE}, {"show_splash", TextId::SDK_SHOW_SPLASH},
    {"show_inters", TextId::SDK_SHOW_INTERS},     {"show_video", TextId::SDK_SHOW_VIDEO},
    {"banner", TextId::SDK_HIDE_BANNER},          {"rate", TextId::SDK_RATE},
    {"show_elect", TextId::SDK_SHOW_ELECT},       {"translation", TextId::SDK_OTHER_LANGUAGE},
};

void AddButton(engine::World& world, GameObject& panel, const ButtonDesc& desc, float y, bool toggle) {
  GameObject& o = Widget(world, panel, desc.name, At({0.0f, y}, BUTTON_SIZE));
  auto& image = o.AddComponent<engine::Image>();
  image.color = toggle ? TOGGLE : BUTTON;
  image.cornerRadius = BUTTON_SIZE.y * 0.5f;
  o.AddComponent<engine::Button>();
  GameObject& text = Widget(world, o, "Text", FullScreen());
  auto& label = text.AddComponent<engine::Text>();
  label.text = TextIn(Language::Chinese, desc.label);
  label.fontSize = 38.0f;
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

void BuildSdkTestScene(engine::World& world) {
  world.CreateObject("Main Camera").AddComponent<engine::Camera>();
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // Named as the SDK's receiver, so the panel takes the SDK's messages itself.
  GameObject& panel = Widget(world, canvas, ZQSSDKCallback::OBJECT_NAME, FullScreen());
  panel.AddComponent<engine::Image>().color = BACKGROUND;
  float y = FIRST_Y;
  for (const ButtonDesc& desc : BUTTONS) {
    AddButton(world, panel, desc, y, std::string_view(desc.name) == "translation");
    y -= ROW;
  }
  panel.AddComponent<example>();
}

}  // namespace quintara::scene
