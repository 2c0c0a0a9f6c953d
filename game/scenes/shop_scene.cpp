// Builds "Shop" the way an editor would have laid it out: the stage with its camera and the
// carousel, then the screen on its canvas (the header pinned to the top, the offer to the bottom,
// panels to the centre, so the layout holds on taller phones), each button wired to the carousel.
//
// [SECTION] screen  [SECTION] the scene
#include "game/scenes/shop_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "game/characters/character_scroller.h"
#include "game/core/game_values.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/reward_panel_object.h"
#include "game/scenes/screen_blocks.h"
#include "game/scenes/shop_scene_values.h"
#include "game/scenes/tip_box_object.h"
#include "game/ui/ui_motion.h"

namespace quintara::scene {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] screen

// The way back to the game in the top left corner, the title with the hint under it, the gems.
void BuildHeader(World& world, GameObject& canvas, CharacterScroller& scroller) {
  const Vec2 row{280.0f, look::HEADER_ROW};
  scroller.backButton = &RoundButton(world, canvas, shop::button::BACK,
                                     Pinned({0.0f, 1.0f}, {look::MARGIN, -look::MARGIN}, Vec2(look::TOUCH_TARGET)),
                                     look::BUTTON, "back", Call(scroller, &CharacterScroller::CloseButton));
  Label(world, canvas, "Title", TextId::CHARACTERS_TITLE, look::HEADING_SIZE,
        Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN - row.y}, {440.0f, look::HEADING_BOX}), On::Game);
  Label(world, canvas, "SwipeHint", TextId::SWIPE_HINT, look::BODY_SIZE,
        Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN - row.y - look::HEADING_BOX}, {600.0f, look::BODY_BOX}), On::GameDim);
  GameObject& gems = Widget(world, canvas, "Gems", Pinned({1.0f, 1.0f}, {-look::MARGIN, -look::MARGIN}, row));
  Icon(world, gems, "GemIcon", "gem", Pinned({1.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}));
  scroller.totalCoins =
      &Label(world, gems, "TotalCoins", "0", look::HEADER_TEXT_SIZE,
             Pinned({1.0f, 0.5f}, {-68.0f, 0.0f}, {200.0f, row.y}), On::Game, engine::TextAlignX::Right);
}

// The price of the centred character and the one button that fits it: the main action (select or
// unlock) in the accent colour, the lock a dark button.
void BuildOffer(World& world, GameObject& canvas, CharacterScroller& scroller) {
  GameObject& offer =
      Widget(world, canvas, "Offer", Pinned({0.5f, 0.0f}, {0.0f, shop::OFFER_FROM_BOTTOM}, {600.0f, 360.0f}));
  scroller.characterNameText = &Label(world, offer, "Name", "", look::HEADING_SIZE,
                                      Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, look::HEADING_BOX}), On::Game);
  GameObject& price = Widget(world, offer, "Price", At({0.0f, 80.0f}, {300.0f, 70.0f}));
  scroller.characterPriceImg =
      Icon(world, price, "PriceGem", "gem", Pinned({0.0f, 0.5f}, {40.0f, 0.0f}, {60.0f, 60.0f}))
          .GetComponent<engine::Image>();
  scroller.characterPriceText =
      &Label(world, price, "PriceText", "200", shop::PRICE_SIZE, Pinned({0.0f, 0.5f}, {114.0f, 0.0f}, {180.0f, 70.0f}),
             On::Game, engine::TextAlignX::Left);
  // The price reads as out of reach while the gems do not cover it.
  auto& tag = price.AddComponent<PriceTag>();
  tag.price = GameValues::BallPrice;
  tag.amount = scroller.characterPriceText;
  tag.gem = scroller.characterPriceImg;
  tag.amountColor = look::TEXT;
  tag.shortAmountColor = look::SHORT_TEXT;
  const Vec2 at{0.0f, -60.0f};
  const auto button = [&](const char* name, const engine::Color& color, const char* icon, TextId text,
                          void (CharacterScroller::*operation)()) -> WideButtonParts {
    return WideButton(world, offer, {.name = name, .position = at, .color = color, .icon = icon, .text = text},
                      Call(scroller, operation));
  };
  const WideButtonParts select =
      button(shop::button::SELECT, look::ACCENT, "play", TextId::SELECT, &CharacterScroller::SelectButton);
  Accent(select.background);
  scroller.selectButon = select.object.GetComponent<engine::Button>();
  scroller.selectLabel = &select.label;
  const WideButtonParts unlock =
      button(shop::button::UNLOCK, look::ACCENT, "gem", TextId::UNLOCK, &CharacterScroller::UnlockButton);
  Accent(unlock.background);
  // It comes up as the carousel stops on a character the gems can buy, under a swiping finger.
  AddArmingAppear(unlock.object);
  scroller.unlockButton = unlock.object.GetComponent<engine::Button>();
  scroller.lockButton =
      button(shop::button::LOCK, look::BUTTON, "lock", TextId::GET_GEMS, &CharacterScroller::LockButton)
          .object.GetComponent<engine::Button>();
}

// The offer of gems for a video, opened by the lock button; above the middle, so the tips that
// land under it (no video now, gems short) cover none of its button.
void BuildVideoPanel(World& world, GameObject& canvas, CharacterScroller& scroller) {
  GameObject& panel = Widget(world, canvas, "VideoPanel", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, 70.0f}, {580.0f, 560.0f}, Around::Dimmed);
  Icon(world, card, "Video", "video", At({0.0f, 170.0f}, {100.0f, 100.0f}));
  Label(world, card, "Title", TextId::FREE_GEMS_TITLE, look::HEADING_SIZE,
        At({0.0f, 70.0f}, {540.0f, look::HEADING_BOX}), On::Dark);
  Label(world, card, "Offer", TextId::FREE_GEMS_OFFER, look::BODY_SIZE, At({0.0f, 0.0f}, {560.0f, look::BODY_BOX}),
        On::DarkDim);
  Accent(WideButton(world, card,
                    {.name = shop::button::WATCH_VIDEO,
                     .position = {0.0f, -140.0f},
                     .color = look::ACCENT,
                     .icon = "video",
                     .text = TextId::WATCH_VIDEO},
                    Call(scroller, &CharacterScroller::WatchVideoReward))
             .background);
  CloseButton(world, card, shop::button::CLOSE, Call(scroller, &CharacterScroller::CloseVideoPanel));
  AddArmingAppear(card);
  scroller.videoPanel = &panel;
}

// Behind the centred character, shown on a purchase: a ring flares out and fades while the rays,
// at their one size (a picture is drawn again at each new size), turn a little and fade.
void BuildPurchaseBurst(World& world, GameObject& canvas, CharacterScroller& scroller) {
  GameObject& burst = Widget(world, canvas, "PurchaseBurst", At({0.0f, shop::BURST_Y}, Vec2(shop::BURST_SIZE)), false);
  GameObject& rays = Widget(world, burst, "Rays", FullScreen());
  Fill(rays, look::SUNBURST, 0.0f, "sunburst");
  GameObject& ring = Widget(world, burst, "Ring", FullScreen());
  Fill(ring, shop::BURST_RING, shop::BURST_SIZE * 0.5f);
  const engine::Animator::Apply flare = motion::Burst(ring, 0.3f, 1.2f);
  const engine::Animator::Apply fade = motion::Burst(rays, 1.0f, 1.0f);
  const engine::Animator::Apply turn = motion::Turn(rays, 0.12f);
  burst.AddComponent<engine::Animator>().AddState(
      "Burst",
      [flare, fade, turn](float t) {
        flare(t);
        fade(t);
        turn(t);
      },
      shop::BURST_SECONDS, false);
  scroller.purchaseBurst = &burst;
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
  scroller.lockColor = shop::LOCK_COLOR;
  scroller.lockGlow = shop::LOCK_GLOW;

  // Drawn in this order: later panels lie over earlier ones.
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildPurchaseBurst(world, canvas, scroller);
  BuildHeader(world, canvas, scroller);
  BuildOffer(world, canvas, scroller);
  BuildVideoPanel(world, canvas, scroller);
  scroller.rewardUI = &CreateRewardPanel(world, canvas).Object();
  CreateTipBox(world);  // after the screen's canvas, on a canvas of its own above it
}

}  // namespace quintara::scene
