// The screens' building blocks.
#include "game/scenes/screen_blocks.h"

#include <functional>

#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/texts/texts.h"
#include "game/ui/caption.h"
#include "game/ui/theme_accent.h"
#include "game/ui/ui_motion.h"

namespace quintara::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// The anchors and pivot keep their defaults of 0.5, so the position runs from the parent's centre
// to the widget's own centre.
Place At(Vec2 position, Vec2 size) { return {.size = size, .position = position}; }
Place Pinned(Vec2 anchor, Vec2 position, Vec2 size) {
  // One point serves as both anchors and as the pivot, so offsets from a right or top edge must be
  // negative to move inward: {1, 1} with {-16, -16} leaves 16 pixels clear at the top and the
  // right.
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
  // The size adds to the span between the anchors: with equal anchors it is the plain size, with
  // stretched ones zero matches the parent and a negative value insets.
  rect.sizeDelta = place.size;
  rect.anchoredPosition = place.position;
  return o;
}

engine::Image& Fill(GameObject& o, const Color& color, float cornerRadius, const char* sprite, bool catchesTaps) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  // Only a picture keeps its proportions; a plain shape stretches to its rect. The first character
  // is read unchecked, so the sprite may be empty but not null.
  image.preserveAspect = sprite[0] != '\0';
  image.raycastTarget = catchesTaps;
  return image;
}

engine::Text& Label(World& world, GameObject& parent, const char* name, std::string_view text, float fontSize,
                    const Place& place, On on, engine::TextAlignX alignX) {
  GameObject& o = Widget(world, parent, name, place);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::string(text);
  label.fontSize = Caption::SizeFor(world, fontSize);
  label.alignX = alignX;
  // Coloured fills get dark ink, the two dim kinds the dim text colour, and Game and Dark the full
  // one.
  label.color = on == On::Colour ? look::INK : on == On::GameDim || on == On::DarkDim ? look::TEXT_DIM : look::TEXT;
  if (on == On::Game || on == On::GameDim) {
    label.outlineColor = look::OUTLINE;
    label.outlineWidth = look::OUTLINE_WIDTH;
  }
  // The caption is handed the size as asked for, not the result of SizeFor above. It starts
  // without a text id; the overload for words supplies one afterwards.
  o.AddComponent<Caption>(std::nullopt, fontSize);
  return label;
}

engine::Text& Label(World& world, GameObject& parent, const char* name, TextId text, float fontSize, const Place& place,
                    On on, engine::TextAlignX alignX) {
  engine::Text& label = Label(world, parent, name, Localized(world, text), fontSize, place, on, alignX);
  // This relies on the overload above having added the Caption, since the pointer is used without
  // a check.
  label.Object().GetComponent<Caption>()->Show(text);
  return label;
}

GameObject& Icon(World& world, GameObject& parent, const char* name, const char* sprite, const Place& place,
                 const Color& ink) {
  GameObject& o = Widget(world, parent, name, place);
  Fill(o, ink, 0.0f, sprite);
  return o;
}

// The fill is matched by its exact colour, so any other dark colour would get dark ink. LabelOn
// makes the same test, and the two must change together to keep icons and labels alike.
Color InkOn(const Color& fill) { return fill == look::BUTTON || fill == look::CARD ? look::ICON : look::INK; }
On LabelOn(const Color& fill) { return fill == look::BUTTON || fill == look::CARD ? On::Dark : On::Colour; }

engine::Button& OnClick(GameObject& o, Click click) {
  auto& button = o.AddComponent<engine::Button>();
  button.pressedScale = look::PRESSED_SCALE;
  // Calling an empty std::function throws, so an empty click is never added as a listener.
  if (click) button.onClick.AddListener(std::move(click));
  return button;
}

engine::Image& Accent(engine::Image& fill) {
  fill.Object().AddComponent<ThemeAccent>();
  return fill;
}

GameObject& RoundButton(World& world, GameObject& parent, const char* name, const Place& place, const Color& color,
                        const char* sprite, Click click) {
  GameObject& o = Widget(world, parent, name, place);
  // A face stretched over its holder has no size of its own: it takes the standard one.
  const float diameter = place.size.y > 0.0f ? place.size.y : look::ROUND_BUTTON;
  // Half the diameter as corner radius makes the circle. The diameter comes from the height alone,
  // so a place of unequal sides gives a pill.
  Fill(o, color, diameter * 0.5f, "", true);
  Icon(world, o, "Icon", sprite, At({0.0f, 0.0f}, Vec2(diameter * look::ICON_SHARE)), InkOn(color));
  OnClick(o, std::move(click));
  return o;
}

WideButtonParts WideButton(World& world, GameObject& parent, const WideButtonDesc& desc, Click click) {
  const Vec2 size{look::WIDE_BUTTON_WIDTH, look::WIDE_BUTTON_HEIGHT};
  constexpr float ICON_MARGIN = 40.0f;                                // from the pill's end
  constexpr float ICON_ROOM = ICON_MARGIN + look::ICON_SIZE + 12.0f;  // an end icon, its margin and a gap
  constexpr float TEXT_MARGIN = 40.0f;
  GameObject& o = Widget(world, parent, desc.name, At(desc.position, size));
  engine::Image& background = Fill(o, desc.color, size.y * 0.5f, "", true);
  // An end icon marks a state that may go (the lock of a mode): the label keeps to the middle of
  // the pill, so it stays centred when the icon hides.
  const bool endIcon = desc.endIcon[0] != '\0';
  const float right = endIcon ? ICON_ROOM : TEXT_MARGIN;
  // An end icon reserves equal room on both sides, which makes the label's offset zero. With a
  // left icon alone, left exceeds right by the icon's size plus 12, and the label shifts right by
  // half of that.
  const float left = desc.icon[0] != '\0' || endIcon ? ICON_ROOM : TEXT_MARGIN;
  if (desc.icon[0] != '\0') {
    Icon(world, o, "Icon", desc.icon, Pinned({0.0f, 0.5f}, {ICON_MARGIN, 0.0f}, Vec2(look::ICON_SIZE)),
         InkOn(desc.color));
  }
  if (desc.endIcon[0] != '\0') {
    Icon(world, o, desc.endIconName, desc.endIcon, Pinned({1.0f, 0.5f}, {-ICON_MARGIN, 0.0f}, Vec2(look::ICON_SIZE)),
         InkOn(desc.color));
  }
  // The label is centred in what the icons leave of the pill.
  engine::Text& label = Label(world, o, "Label", desc.text, look::BUTTON_TEXT_SIZE,
                              {.anchorMin = {0.0f, 0.0f},
                               .anchorMax = {1.0f, 1.0f},
                               .size = {-left - right, 0.0f},
                               .position = {(left - right) * 0.5f, 0.0f}},
                              LabelOn(desc.color));
  OnClick(o, std::move(click));
  return {o, background, label};
}

PriceTag& PriceButton(World& world, GameObject& parent, const char* name, Vec2 position, Click click) {
  const Vec2 size{look::WIDE_BUTTON_WIDTH, look::WIDE_BUTTON_HEIGHT};
  GameObject& o = Widget(world, parent, name, At(position, size));
  engine::Image& face = Fill(o, look::LIGHT_BUTTON, size.y * 0.5f, "", true);
  constexpr float GAP = 12.0f;
  // The gem's centre lies half its width plus 12 left of the middle, so its right edge stops 12
  // short of the middle whatever the icon's size.
  GameObject& gem =
      Icon(world, o, "Icon", "gem", Pinned({0.5f, 0.5f}, {-GAP - look::ICON_SIZE * 0.5f, 0.0f}, Vec2(look::ICON_SIZE)));
  // The left edge is fixed at the pill's middle and the text is left-aligned, so a longer amount
  // grows to the right and the gem stays put. The width ends 12 before the pill's right end.
  engine::Text& label = Label(world, o, "Label", "0", look::BUTTON_TEXT_SIZE,
                              {.anchorMin = {0.5f, 0.0f},
                               .anchorMax = {0.5f, 1.0f},
                               .pivot = {0.0f, 0.5f},
                               .size = {size.x * 0.5f - GAP, 0.0f},
                               .position = {0.0f, 0.0f}},
                              On::Colour, engine::TextAlignX::Left);
  OnClick(o, std::move(click));
  auto& tag = o.AddComponent<PriceTag>();
  tag.face = &face;
  tag.amount = &label;
  // Icon returns the object, and its Fill has put an Image there, so this pointer is set.
  tag.gem = gem.GetComponent<engine::Image>();
  tag.faceColor = look::LIGHT_BUTTON;
  tag.shortFaceColor = look::SHORT_BUTTON;
  tag.amountColor = look::INK;
  tag.shortAmountColor = look::SHORT_TEXT;
  return tag;
}

GameObject& CloseButton(World& world, GameObject& card, const char* name, Click click) {
  return RoundButton(world, card, name, Pinned({1.0f, 1.0f}, {-16.0f, -16.0f}, Vec2(look::CLOSE_BUTTON)), look::BUTTON,
                     "close", std::move(click));
}

GameObject& Card(World& world, GameObject& panel, Vec2 position, Vec2 size, Around around) {
  // The catcher is the panel's own fill, which is why the dim laid over it can stay plain
  // decoration.
  Fill(panel, look::BLOCKER, 0.0f, "", true);
  if (around == Around::Dimmed) {
    // The pivot on the bottom edge makes the negative height come off the top alone; a centred
    // pivot would take half from each end. If the strip were 100 on a panel 1280 high, the dim
    // would cover the lower 1180.
    GameObject& dim = Widget(world, panel, "Dim",
                             {.anchorMin = {0.0f, 0.0f},
                              .anchorMax = {1.0f, 1.0f},
                              .pivot = {0.5f, 0.0f},
                              .size = {0.0f, -look::HEADER_CLEAR}});
    Fill(dim, look::DIM, 0.0f);
  }
  GameObject& card = Widget(world, panel, "Card", At(position, size));
  Fill(card, look::CARD, look::CARD_RADIUS, "", true);
  return card;
}

void AddAppear(GameObject& o, float fromScale, float seconds) {
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("Appear", motion::FadeIn(o, fromScale), seconds, false);
  // A state with no motion, where the object rests once the fade has ended.
  animator.AddState("Shown", nullptr, 0.0f, false);
  animator.AddExitTransition("Appear", "Shown");
}

void AddArmingAppear(GameObject& o) {
  // The lambda calls itself through the std::function it captures by reference, so it must not be
  // copied out of this call. It visits the object itself first, then its children at every depth.
  const std::function<void(GameObject&)> arm = [&arm](GameObject& node) {
    if (auto* button = node.GetComponent<engine::Button>()) button->armSeconds = look::ARM_SECONDS;
    for (GameObject* child : node.transform.Children()) arm(*child);
  };
  arm(o);
  // The fade lasts as long as the buttons' arming, so both use the same constant; a different time
  // here would let presses in before the end of the fade or hold them back after it.
  AddAppear(o, look::APPEAR_FROM, look::ARM_SECONDS);
}

}  // namespace quintara::scene
