// The tip box's look: size, colours and type.
#include "game/scenes/tip_box_object.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/tip_box.h"

namespace quintara::scene {
namespace {

const engine::Vec2 TIP_BOX_SIZE{520.0f, 80.0f};
const engine::Color TIP_BOX_COLOR{0.08f, 0.09f, 0.14f, 0.85f};
const engine::Color TIP_TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float TIP_FONT_SIZE = 34.0f;

}  // namespace

engine::GameObject& CreateTipBox(engine::World& world, engine::GameObject& canvas) {
  engine::GameObject& box = world.CreateObject("TipBox", &canvas);
  auto& rect = box.AddComponent<engine::RectTransform>();
  rect.sizeDelta = TIP_BOX_SIZE;
  auto& background = box.AddComponent<engine::Image>();
  background.color = TIP_BOX_COLOR;
  background.raycastTarget = false;  // a notice passing over a button never takes its tap

  engine::GameObject& label = world.CreateObject("Text", &box);
  auto& labelRect = label.AddComponent<engine::RectTransform>();
  labelRect.anchorMin = engine::Vec2(0.0f);
  labelRect.anchorMax = engine::Vec2(1.0f);
  labelRect.sizeDelta = engine::Vec2(0.0f);
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = TIP_FONT_SIZE;
  text.color = TIP_TEXT_COLOR;

  box.AddComponent<TipBox>().msgText = &text;
  return box;
}

}  // namespace quintara::scene
