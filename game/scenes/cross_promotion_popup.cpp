// Builds the popup the way an editor would have laid it out, in reference pixels of the
// 720 x 1280 canvas.
#include "game/scenes/cross_promotion_popup.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/foundation/start_binding.h"
#include "game/scenes/screen_blocks.h"
#include "game/services/cross_promotion_manager.h"
#include "game/services/cross_promotion_settings.h"
#include "game/texts/texts.h"
#include "game/ui/caption.h"

namespace quintara::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// Over the game's screens and panels (0); under the flying notices and the pause screen.
constexpr int POPUP_SORT_ORDER = 40;
const Color BACKDROP_COLOR{0.02f, 0.03f, 0.06f, 0.72f};
const Color CARD_COLOR{0.13f, 0.14f, 0.20f, 1.0f};
constexpr Vec2 CARD_SIZE{600.0f, 880.0f};
constexpr float CARD_CORNER_RADIUS = 40.0f;
constexpr Vec2 PICTURE_SIZE{520.0f, 390.0f};  // 4:3, as the catalogue's pictures are drawn
// Down the card's 880 px: the picture spans 40 to 430, the title starts at 452, the description
// spans 520 to 680, and the play button starts at 880 - 44 - 96 = 740. Changing one height means
// checking those below it.
constexpr float PICTURE_FROM_TOP = 40.0f;
constexpr float TITLE_FROM_TOP = 452.0f;
constexpr float TITLE_FONT_SIZE = 44.0f;
constexpr float DESCRIPTION_FROM_TOP = 520.0f;
constexpr float DESCRIPTION_FONT_SIZE = 26.0f;
constexpr Vec2 DESCRIPTION_SIZE{540.0f, 160.0f};
const Color TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
const Color DESCRIPTION_COLOR{0.84f, 0.86f, 0.93f, 1.0f};
const Color OUTLINE_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float OUTLINE_WIDTH = 3.0f;
constexpr Vec2 PLAY_SIZE{380.0f, 96.0f};
constexpr float PLAY_FROM_BOTTOM = 44.0f;
constexpr float PLAY_FONT_SIZE = 40.0f;
const Color PLAY_COLOR{0.30f, 0.80f, 0.45f, 1.0f};
constexpr float CLOSE_SIZE = 96.0f;  // a finger's target on a phone
const Color CLOSE_COLOR{1.0f, 1.0f, 1.0f, 0.18f};

// Gives the look the popup's texts share and hands the text back, so the caller can set the words
// or change a detail.
engine::Text& AddText(GameObject& o, float fontSize, const Color& color) {
  auto& label = o.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.color = color;
  label.outlineColor = OUTLINE_COLOR;
  label.outlineWidth = OUTLINE_WIDTH;
  return label;
}

// A rounded button with a centred label; its clicks call `click` on the manager while it lives.
engine::Text& AddButton(World& world, GameObject& card, const char* name, const Place& place, const Color& color,
                        std::string_view label, float fontSize, CrossPromotionManager& manager,
                        void (CrossPromotionManager::*click)()) {
  GameObject& o = Widget(world, card, name, place);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  // Half the shorter side rounds the ends fully: the 380 x 96 play button gets a radius of 48, and
  // the square close button becomes a circle.
  image.cornerRadius = std::min(place.size.x, place.size.y) * 0.5f;
  o.AddComponent<engine::Button>().onClick.AddListener([target = engine::Ref<CrossPromotionManager>(&manager), click] {
    // Looked up at each click, because the manager sits on an object outside the popup and may be
    // gone before the button; the click then does nothing.
    if (CrossPromotionManager* m = target.Get()) (m->*click)();
  });
  // The label is a child stretched over the whole button, and its name is built from the button's,
  // as in "PlayButtonLabel".
  GameObject& text = Widget(world, o, (std::string(name) + "Label").c_str(), FullScreen());
  engine::Text& labelText = AddText(text, fontSize, TEXT_COLOR);
  labelText.text = label;
  return labelText;
}

}  // namespace

// The manager comes first, since the buttons need it for their clicks, and its pointers to the
// panel, picture and texts are filled in as each is made. The popup is built even when the
// settings turn it off; that choice is only passed on in IsEnabled.
void BuildCrossPromotionPopup(World& world) {
  GameObject& managerObject = world.CreateObject("CrossPromotionManager");
  auto& manager = managerObject.AddComponent<CrossPromotionManager>();
  const CrossPromotionSettings& settings = CrossPromotionSettings::Of(world);
  manager.IsEnabled = settings.enabled;
  manager.gamesUrl = settings.gamesUrl;
  // Loading waits for the start event, since the manager's panel, picture and texts are not set
  // yet at this point.
  managerObject.AddComponent<StartBinding>().onStart.AddListener(
      [target = engine::Ref<CrossPromotionManager>(&manager)] {
        if (CrossPromotionManager* m = target.Get()) m->LoadData();
      });

  GameObject& canvasObject = world.CreateObject("CrossPromotionCanvas");
  canvasObject.AddComponent<engine::Canvas>().sortOrder = POPUP_SORT_ORDER;

  GameObject& panel = Widget(world, canvasObject, "CrossPromotionPanel", FullScreen());
  panel.AddComponent<engine::Image>().color = BACKDROP_COLOR;  // catches every tap while shown
  // Everything visible hangs under this panel, so switching it on or off shows or hides the whole
  // popup.
  manager.crossPromotionPanel = &panel;

  GameObject& card = Widget(world, panel, "Card", At({0.0f, 0.0f}, CARD_SIZE));
  auto& cardImage = card.AddComponent<engine::Image>();
  cardImage.color = CARD_COLOR;
  cardImage.cornerRadius = CARD_CORNER_RADIUS;

  // The anchor is the middle of the card's top edge. Up is positive, so distances down from it are
  // given as negative.
  const Vec2 top{0.5f, 1.0f};
  GameObject& picture = Widget(world, card, "GameImage", Pinned(top, {0.0f, -PICTURE_FROM_TOP}, PICTURE_SIZE));
  auto& rawImage = picture.AddComponent<engine::RawImage>();
  // The picture itself takes no taps; only the two buttons have click listeners.
  rawImage.raycastTarget = false;
  manager.gameImage = &rawImage;

  // As wide as the picture and 44 * 1.4 = 61.6 px high, enough for one line; it ends at about 514,
  // just above the description at 520.
  GameObject& title =
      Widget(world, card, "GameTitle", Pinned(top, {0.0f, -TITLE_FROM_TOP}, {PICTURE_SIZE.x, TITLE_FONT_SIZE * 1.4f}));
  manager.gameTitle = &AddText(title, TITLE_FONT_SIZE, TEXT_COLOR);

  GameObject& description =
      Widget(world, card, "GameText", Pinned(top, {0.0f, -DESCRIPTION_FROM_TOP}, DESCRIPTION_SIZE));
  auto& descriptionText = AddText(description, DESCRIPTION_FONT_SIZE, DESCRIPTION_COLOR);
  // A short description then starts right under the title instead of floating in its 160 px box.
  descriptionText.alignY = engine::TextAlignY::Top;
  // Takes away the outline AddText has just given it.
  descriptionText.outlineWidth = 0.0f;
  manager.gameText = &descriptionText;

  // AddButton returns the label, so Object() is the label's object and the Caption lands beside
  // the Text it belongs to, not on the button. The close button's sign is the same in every
  // language and gets none.
  AddButton(world, card, "PlayButton", Pinned({0.5f, 0.0f}, {0.0f, PLAY_FROM_BOTTOM}, PLAY_SIZE), PLAY_COLOR,
            Localized(world, TextId::PLAY), PLAY_FONT_SIZE, manager, &CrossPromotionManager::PlayGame)
      .Object()
      .AddComponent<Caption>(TextId::PLAY, PLAY_FONT_SIZE);
  // Centred on the card's corner, 24 px in from each edge.
  AddButton(
      world, card, "CloseButton",
      {.anchorMin = {1.0f, 1.0f}, .anchorMax = {1.0f, 1.0f}, .size = Vec2(CLOSE_SIZE), .position = {-24.0f, -24.0f}},
      CLOSE_COLOR, "×", 48.0f, manager, &CrossPromotionManager::ExitPromotion);

  // Hidden last, once the whole tree stands. The manager is on an object of its own outside the
  // panel, so it stays active and can still start.
  panel.SetActive(false);
}

}  // namespace quintara::scene
