// The tip box's look: size, shape, colours and type.
#include "game/scenes/tip_box_object.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/screen_blocks.h"
#include "game/ui/caption.h"
#include "game/ui/tip_box.h"

namespace quintara::scene {
namespace {

// Wide enough for a short notice in Chinese or English at this size (one that says why and what
// to do instead); one line only.
const engine::Vec2 TIP_BOX_SIZE{640.0f, 84.0f};
constexpr float TIP_CORNER_RADIUS = 42.0f;  // half the height: a pill
// A light pill with dark type: it stands out over the dark sky of the game and over the bright
// panels of the menus alike.
const engine::Color TIP_BOX_COLOR{0.97f, 0.97f, 0.99f, 0.96f};
const engine::Color TIP_TEXT_COLOR{0.09f, 0.10f, 0.15f, 1.0f};
constexpr float TIP_FONT_SIZE = 32.0f;
constexpr float TIP_TEXT_MARGIN = 24.0f;  // each side, inside the rounded ends

}  // namespace

engine::GameObject& CreateTipBox(engine::World& world) {
  engine::GameObject& canvas = world.CreateObject("TipCanvas");
  canvas.AddComponent<engine::Canvas>().sortOrder = TIP_CANVAS_SORT_ORDER;

  engine::GameObject& box = Widget(world, canvas, "TipBox", At({0.0f, 0.0f}, TIP_BOX_SIZE));
  auto& background = box.AddComponent<engine::Image>();
  background.color = TIP_BOX_COLOR;
  background.cornerRadius = TIP_CORNER_RADIUS;
  background.raycastTarget = false;  // a notice passing over a button never takes its tap

  engine::GameObject& label =
      Widget(world, box, "Text",
             {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-2.0f * TIP_TEXT_MARGIN, 0.0f}});
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = TIP_FONT_SIZE;
  text.color = TIP_TEXT_COLOR;
  label.AddComponent<Caption>(std::nullopt, TIP_FONT_SIZE);

  box.AddComponent<TipBox>().msgText = &text;
  return box;
}

}  // namespace quintara::scene
