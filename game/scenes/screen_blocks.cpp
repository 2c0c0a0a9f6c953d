// The screens' building blocks.
#include "game/scenes/screen_blocks.h"

#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"

namespace quintara::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

Place At(Vec2 position, Vec2 size) { return {.size = size, .position = position}; }
Place Pinned(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .size = size, .position = position};
}
Place FullScreen() { return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}}; }

GameObject& Widget(World& world, GameObject& parent, const char* name, const Place& place, bool active) {
  GameObject& o = world.CreateObject(name, &parent);
  // Hidden before any component sees it, so a panel's enable callbacks wait for it to be shown.
  if (!active) o.SetActive(false);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.anchoredPosition = place.position;
  return o;
}

engine::Image& Fill(GameObject& o, const Color& color, float cornerRadius, const char* sprite, bool catchesTaps) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  image.preserveAspect = sprite[0] != '\0';
  image.raycastTarget = catchesTaps;
  return image;
}

engine::Text& Label(World& world, GameObject& parent, const char* name, const char* text, float fontSize,
                    const Place& place, engine::TextAlignX alignX, const Color& color) {
  GameObject& o = Widget(world, parent, name, place);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.alignX = alignX;
  label.color = color;
  label.outlineColor = look::OUTLINE;
  label.outlineWidth = look::OUTLINE_WIDTH;
  return label;
}

GameObject& Icon(World& world, GameObject& parent, const char* name, const char* sprite, const Place& place) {
  GameObject& o = Widget(world, parent, name, place);
  Fill(o, look::ICON, 0.0f, sprite);
  return o;
}

engine::Button& OnClick(GameObject& o, Click click) {
  auto& button = o.AddComponent<engine::Button>();
  if (click) button.onClick.AddListener(std::move(click));
  return button;
}

GameObject& RoundButton(World& world, GameObject& parent, const char* name, const Place& place, const Color& color,
                        const char* sprite, Click click) {
  GameObject& o = Widget(world, parent, name, place);
  // A face stretched over its holder has no size of its own: it takes the standard one.
  const float diameter = place.size.y > 0.0f ? place.size.y : look::ROUND_BUTTON;
  Fill(o, color, diameter * 0.5f, "", true);
  Icon(world, o, "Icon", sprite, At({0.0f, 0.0f}, Vec2(look::ICON_SIZE)));
  OnClick(o, std::move(click));
  return o;
}

WideButtonParts WideButton(World& world, GameObject& parent, const WideButtonDesc& desc, Click click) {
  const Vec2 size{look::WIDE_BUTTON_WIDTH, look::WIDE_BUTTON_HEIGHT};
  constexpr float ICON_ROOM = 100.0f;  // an end icon and its margin
  constexpr float TEXT_MARGIN = 24.0f;
  GameObject& o = Widget(world, parent, desc.name, At(desc.position, size));
  engine::Image& background = Fill(o, desc.color, size.y * 0.5f, "", true);
  const float left = desc.icon[0] != '\0' ? ICON_ROOM : TEXT_MARGIN;
  const float right = desc.endIcon[0] != '\0' ? ICON_ROOM : TEXT_MARGIN;
  if (desc.icon[0] != '\0')
    Icon(world, o, "Icon", desc.icon, Pinned({0.0f, 0.5f}, {36.0f, 0.0f}, Vec2(look::ICON_SIZE)));
  if (desc.endIcon[0] != '\0') {
    Icon(world, o, desc.endIconName, desc.endIcon, Pinned({1.0f, 0.5f}, {-30.0f, 0.0f}, {56.0f, 56.0f}));
  }
  engine::Text& label = Label(world, o, "Label", desc.text, look::BUTTON_TEXT_SIZE,
                              {.anchorMin = {0.0f, 0.0f},
                               .anchorMax = {1.0f, 1.0f},
                               .size = {-left - right, 0.0f},
                               .position = {(left - right) * 0.5f, 0.0f}});
  OnClick(o, std::move(click));
  return {o, background, label};
}

GameObject& Card(World& world, GameObject& panel, Vec2 position, Vec2 size) {
  Fill(panel, look::BLOCKER, 0.0f, "", true);
  GameObject& card = Widget(world, panel, "Card", At(position, size));
  Fill(card, look::CARD, look::CARD_RADIUS, "", true);
  return card;
}

void SetScale(const engine::ObjectRef& target, float scale) {
  if (GameObject* o = target.Get()) o->transform.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
}

float Bump(float t) { return std::sin(std::numbers::pi_v<float> * t); }

}  // namespace quintara::scene
