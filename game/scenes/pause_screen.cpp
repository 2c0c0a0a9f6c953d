// Builds the pause screen the way an editor would have laid it out, with its values in one place.
#include "game/scenes/pause_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/screen_blocks.h"
#include "game/texts/texts.h"
#include "game/ui/caption.h"
#include "game/ui/pause_overlay.h"

namespace quintara::scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// Above every canvas of the game's screens and popups.
constexpr int PAUSE_SORT_ORDER = 1000;
// Dark enough that the labels stand out over any colour of the path, light enough that the frame
// the player left is still recognised under it.
const engine::Color DIM_COLOR{0.03f, 0.04f, 0.08f, 0.62f};
// The card keeps the labels clear of whatever the scene shows behind them (a title, the score).
const engine::Color CARD_COLOR{0.07f, 0.08f, 0.13f, 0.9f};
const engine::Color SIGN_DISC_COLOR{1.0f, 1.0f, 1.0f, 0.16f};
const engine::Color SIGN_COLOR{1.0f, 1.0f, 1.0f, 0.95f};
const engine::Color TITLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color HINT_COLOR{1.0f, 1.0f, 1.0f, 0.85f};
const engine::Color OUTLINE_COLOR{0.0f, 0.0f, 0.0f, 0.55f};
// Reference pixels of the 720 x 1280 canvas, from its centre, y up.
constexpr Vec2 CARD_SIZE{560.0f, 520.0f};
constexpr float CARD_Y = 70.0f;
constexpr float CARD_CORNER_RADIUS = 48.0f;
constexpr float SIGN_DISC_SIZE = 200.0f;
constexpr float SIGN_Y = 190.0f;
constexpr Vec2 SIGN_BAR_SIZE{34.0f, 100.0f};
constexpr float SIGN_BAR_GAP = 28.0f;
constexpr float TITLE_FONT_SIZE = 92.0f;
constexpr float HINT_FONT_SIZE = 42.0f;
constexpr float HINT_Y = -96.0f;
constexpr float LABEL_WIDTH = 680.0f;
constexpr float OUTLINE_WIDTH = 4.0f;

engine::Image& Shape(World& world, const char* name, GameObject& parent, Vec2 size, Vec2 position,
                     const engine::Color& color, float cornerRadius) {
  auto& image = Widget(world, parent, name, At(position, size)).AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

void Label(World& world, const char* name, GameObject& parent, TextId text, float fontSize, float y,
           const engine::Color& color) {
  auto& label = Widget(world, parent, name, At({0.0f, y}, {LABEL_WIDTH, fontSize * 1.4f})).AddComponent<engine::Text>();
  label.text = Localized(world, text);
  label.Object().AddComponent<Caption>(text, fontSize);
  label.fontSize = fontSize;
  label.color = color;
  label.outlineColor = OUTLINE_COLOR;
  label.outlineWidth = OUTLINE_WIDTH;
}

}  // namespace

void AddPauseScreen(World& world) {
  GameObject& root = world.CreateObject("PauseOverlay");
  GameObject& screen = world.CreateObject("PauseCanvas", &root);
  screen.AddComponent<engine::Canvas>().sortOrder = PAUSE_SORT_ORDER;
  auto& overlay = root.AddComponent<PauseOverlay>();
  overlay.screen = &screen;

  // The screen takes every tap: nothing under it is pressed, and a tap anywhere on it ends the
  // game's own pause (the app's ends before a frame runs).
  screen.AddComponent<engine::Button>().onClick.AddListener([paused = engine::Ref<PauseOverlay>(&overlay)] {
    if (PauseOverlay* p = paused.Get()) p->Resume();
  });
  Widget(world, screen, "Dim", FullScreen()).AddComponent<engine::Image>().color = DIM_COLOR;

  Shape(world, "Card", screen, CARD_SIZE, {0.0f, CARD_Y}, CARD_COLOR, CARD_CORNER_RADIUS);
  GameObject& sign =
      Shape(world, "Sign", screen, Vec2(SIGN_DISC_SIZE), {0.0f, SIGN_Y}, SIGN_DISC_COLOR, SIGN_DISC_SIZE * 0.5f)
          .Object();
  const float barX = (SIGN_BAR_GAP + SIGN_BAR_SIZE.x) * 0.5f;
  for (const float x : {-barX, barX}) {
    Shape(world, "Bar", sign, SIGN_BAR_SIZE, {x, 0.0f}, SIGN_COLOR, SIGN_BAR_SIZE.x * 0.35f);
  }
  Label(world, "PausedText", screen, TextId::PAUSED, TITLE_FONT_SIZE, 0.0f, TITLE_COLOR);
  Label(world, "ResumeText", screen, TextId::TAP_TO_RESUME, HINT_FONT_SIZE, HINT_Y, HINT_COLOR);
  screen.SetActive(false);
}

}  // namespace quintara::scene
