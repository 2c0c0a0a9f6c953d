// Builds "Shop" the way an editor would have laid it out: the stage with its camera and the
// carousel, then the panel on the canvas (anchored to the top and the bottom, so the layout holds on
// taller phones), each button wired to the carousel.
//
// [SECTION] building blocks  [SECTION] panel  [SECTION] the scene
#include "game/scenes/shop_scene.h"

#include <functional>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/characters/character_scroller.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/shop_scene_values.h"
#include "game/scenes/tip_box_object.h"

namespace quintara::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] building blocks

struct Place {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 size{100.0f};  // added to the anchors' span
  Vec2 position{0.0f};
};

Place At(Vec2 position, Vec2 size) { return {.size = size, .position = position}; }
Place Pinned(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .size = size, .position = position};
}
Place FullScreen() { return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}}; }

GameObject& Widget(World& world, GameObject& parent, const char* name, const Place& place, bool active = true) {
  GameObject& o = world.CreateObject(name, &parent);
  if (!active) o.SetActive(false);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.anchoredPosition = place.position;
  return o;
}

engine::Image& Fill(GameObject& o, const Color& color, float cornerRadius, const char* sprite = "",
                    bool catchesTaps = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  image.preserveAspect = sprite[0] != '\0';
  image.raycastTarget = catchesTaps;
  return image;
}

engine::Text& Label(World& world, GameObject& parent, const char* name, const char* text, float fontSize,
                    const Place& place, const Color& color = shop::look::TEXT) {
  GameObject& o = Widget(world, parent, name, place);
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.outlineColor = shop::look::OUTLINE;
  label.outlineWidth = shop::look::OUTLINE_WIDTH;
  return label;
}

engine::Image& Icon(World& world, GameObject& parent, const char* name, const char* sprite, const Place& place,
                    const Color& color = shop::look::ICON) {
  return Fill(Widget(world, parent, name, place), color, 0.0f, sprite);
}

using Click = std::function<void()>;

// A click that reaches the carousel while it is there.
Click Call(CharacterScroller& scroller, void (CharacterScroller::*operation)()) {
  return [target = engine::Ref<CharacterScroller>(&scroller), operation] {
    if (CharacterScroller* s = target.Get()) (s->*operation)();
  };
}

engine::Button& OnClick(GameObject& o, Click click) {
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(click));
  return button;
}

// A pill with an icon at its left and a label.
engine::Button& WideButton(World& world, GameObject& parent, const char* name, Vec2 position, const Color& color,
                           const char* icon, const char* text, Click click) {
  const Vec2 size{shop::look::WIDE_BUTTON_WIDTH, shop::look::WIDE_BUTTON_HEIGHT};
  constexpr float ICON_ROOM = 100.0f;
  constexpr float TEXT_MARGIN = 24.0f;
  GameObject& o = Widget(world, parent, name, At(position, size));
  Fill(o, color, size.y * 0.5f, "", true);
  Icon(world, o, "Icon", icon, Pinned({0.0f, 0.5f}, {36.0f, 0.0f}, Vec2(shop::look::ICON_SIZE)));
  Label(world, o, "Label", text, shop::look::BUTTON_TEXT_SIZE,
        {.anchorMin = {0.0f, 0.0f},
         .anchorMax = {1.0f, 1.0f},
         .size = {-ICON_ROOM - TEXT_MARGIN, 0.0f},
         .position = {(ICON_ROOM - TEXT_MARGIN) * 0.5f, 0.0f}});
  return OnClick(o, std::move(click));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] panel

void BuildHeader(World& world, GameObject& canvas, CharacterScroller& scroller) {
  using namespace shop::look;
  Label(world, canvas, "Title", TITLE, HEADING_SIZE, Pinned({0.5f, 1.0f}, {0.0f, -TITLE_FROM_TOP}, {480.0f, 80.0f}));
  GameObject& gems = Widget(world, canvas, "Gems", Pinned({1.0f, 1.0f}, {-MARGIN, -MARGIN}, {260.0f, HEADER_ROW}));
  Icon(world, gems, "GemIcon", "gem", Pinned({1.0f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}), GEM_ICON);
  auto& balance = Label(world, gems, "TotalCoins", "0", HEADER_TEXT_SIZE,
                        Pinned({1.0f, 0.5f}, {-64.0f, 0.0f}, {190.0f, HEADER_ROW}));
  balance.alignX = engine::TextAlignX::Right;
  scroller.totalCoins = &balance;
}

void BuildOffer(World& world, GameObject& canvas, CharacterScroller& scroller) {
  using namespace shop::look;
  GameObject& offer = Widget(world, canvas, "Offer", Pinned({0.5f, 0.0f}, {0.0f, OFFER_FROM_BOTTOM}, {600.0f, 360.0f}));
  Label(world, offer, "SwipeHint", SWIPE_HINT, BODY_SIZE, Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 50.0f}),
        TEXT_DIM);
  GameObject& price = Widget(world, offer, "Price", At({0.0f, 90.0f}, {300.0f, 70.0f}));
  scroller.characterPriceImg =
      &Icon(world, price, "PriceGem", "gem", Pinned({0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f}), GEM_ICON);
  auto& priceText =
      Label(world, price, "PriceText", "200", PRICE_SIZE, Pinned({0.0f, 0.5f}, {110.0f, 0.0f}, {180.0f, 70.0f}));
  priceText.alignX = engine::TextAlignX::Left;
  scroller.characterPriceText = &priceText;
  const Vec2 buttonAt{0.0f, -60.0f};
  scroller.selectButon = &WideButton(world, offer, shop::button::SELECT, buttonAt, PRIMARY, "play", SELECT,
                                     Call(scroller, &CharacterScroller::SelectButton));
  scroller.unlockButton = &WideButton(world, offer, shop::button::UNLOCK, buttonAt, GEM, "gem", UNLOCK,
                                      Call(scroller, &CharacterScroller::UnlockButton));
  scroller.lockButton = &WideButton(world, offer, shop::button::LOCK, buttonAt, LOCKED_BUTTON, "lock", GET_GEMS,
                                    Call(scroller, &CharacterScroller::LockButton));
}

// A card in the middle of the screen over a full-screen catcher, so taps around it reach neither
// the buttons under it nor the carousel's buttons.
GameObject& Card(World& world, GameObject& panel, Vec2 position, Vec2 size) {
  Fill(panel, shop::look::BLOCKER, 0.0f, "", true);
  GameObject& card = Widget(world, panel, "Card", At(position, size));
  Fill(card, shop::look::CARD, shop::look::CARD_RADIUS, "", true);
  return card;
}

// The offer of gems for a video, opened by the lock button.
void BuildVideoPanel(World& world, GameObject& canvas, CharacterScroller& scroller) {
  using namespace shop::look;
  GameObject& panel = Widget(world, canvas, "VideoPanel", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, -20.0f}, {580.0f, 600.0f});
  Icon(world, card, "Video", "video", At({0.0f, 190.0f}, {100.0f, 100.0f}));
  Label(world, card, "Title", VIDEO_TITLE, HEADING_SIZE, At({0.0f, 90.0f}, {540.0f, 80.0f}));
  Label(world, card, "Offer", VIDEO_OFFER, BODY_SIZE, At({0.0f, 20.0f}, {540.0f, 50.0f}), TEXT_DIM);
  GameObject& close = Widget(world, card, shop::button::CLOSE, Pinned({1.0f, 1.0f}, {-20.0f, -20.0f}, {76.0f, 76.0f}));
  Fill(close, LOCKED_BUTTON, 38.0f, "", true);
  Icon(world, close, "Icon", "close", At({0.0f, 0.0f}, Vec2(ICON_SIZE * 0.75f)));
  OnClick(close, Call(scroller, &CharacterScroller::CloseVideoPanel));
  scroller.videoPanel = &panel;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] the scene

void BuildShopScene(World& world) {
  AddKeepers(world);
  AddAppObjects(world);

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform.SetPosition(shop::CAMERA_POSITION);
  cameraObject.transform.SetEulerAngles(shop::CAMERA_EULER);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fovDegrees = shop::CAMERA_FOV;
  camera.minAspect = shop::CAMERA_MIN_ASPECT;
  camera.clearColor = SKY_COLOR;
  world.CreateObject("Directional Light").transform.SetEulerAngles(shop::LIGHT_EULER);
  world.Find("Directional Light")->AddComponent<engine::Light>();

  GameObject& carousel = world.CreateObject("CharacterScroller");
  carousel.transform.SetPosition(shop::CAROUSEL_POSITION);
  auto& scroller = carousel.AddComponent<CharacterScroller>();
  scroller.centerPoint = shop::CAROUSEL_POSITION;
  scroller.originalScale = shop::CHARACTER_SCALE;

  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildHeader(world, canvas, scroller);
  BuildOffer(world, canvas, scroller);
  BuildVideoPanel(world, canvas, scroller);
  CreateTipBox(world);  // after the screen's canvas, on a canvas of its own above it
}

}  // namespace quintara::scene
