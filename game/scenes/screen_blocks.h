// The building blocks the game's screens are laid out with, in the look of main_screens_values.h:
// widgets placed by anchors on the 720 x 1280 canvas, fills, labels inked for what they lie on,
// icons, buttons, cards, and the appear animation panels share.
#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/main_screens_values.h"
#include "game/texts/text_id.h"
#include "game/ui/price_tag.h"

namespace quintara::scene {

struct Place {
  engine::Vec2 anchorMin{0.5f};
  engine::Vec2 anchorMax{0.5f};
  engine::Vec2 pivot{0.5f};
  engine::Vec2 size{100.0f};  // added to the anchors' span
  engine::Vec2 position{0.0f};
};

// Centred on a point of the parent, `position` away from its centre.
Place At(engine::Vec2 position, engine::Vec2 size);
// Pinned by its own corner or edge to the same corner or edge of the parent.
Place Pinned(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
Place FullScreen();

// An object with its rect; hidden before any component sees it when not `active`, so a panel's
// enable callbacks wait for it to be shown.
engine::GameObject& Widget(engine::World& world, engine::GameObject& parent, const char* name, const Place& place,
                           bool active = true);
// Decoration lets taps through to the game; panels and buttons catch them.
engine::Image& Fill(engine::GameObject& o, const engine::Color& color, float cornerRadius, const char* sprite = "",
                    bool catchesTaps = false);

// What a label lies on, which decides its ink.
enum class On {
  Game,     // over the moving path: white, outlined
  GameDim,  // a second line over the path
  Dark,     // a card or a dark button: white
  DarkDim,  // a second line on a card
  Colour,   // a coloured button: dark ink
};
// A label of numbers or marks, written by whoever fills it.
engine::Text& Label(engine::World& world, engine::GameObject& parent, const char* name, std::string_view text,
                    float fontSize, const Place& place, On on, engine::TextAlignX alignX = engine::TextAlignX::Center);
// A label of words, in the player's language.
engine::Text& Label(engine::World& world, engine::GameObject& parent, const char* name, TextId text, float fontSize,
                    const Place& place, On on, engine::TextAlignX alignX = engine::TextAlignX::Center);
engine::GameObject& Icon(engine::World& world, engine::GameObject& parent, const char* name, const char* sprite,
                         const Place& place, const engine::Color& ink = look::ICON);
// The ink of what lies on a fill: dark on the coloured ones, white on the dark ones.
engine::Color InkOn(const engine::Color& fill);
On LabelOn(const engine::Color& fill);

using Click = std::function<void()>;

// A click that reaches `target` while it is there.
template <class T>
Click Call(T& target, void (T::*operation)()) {
  return [component = engine::Ref<T>(&target), operation] {
    if (T* t = component.Get()) (t->*operation)();
  };
}

// An empty click leaves the button's click to a component on it.
engine::Button& OnClick(engine::GameObject& o, Click click);
// The fill takes the path's theme colour as it changes.
engine::Image& Accent(engine::Image& fill);

// A circle with an icon in it.
engine::GameObject& RoundButton(engine::World& world, engine::GameObject& parent, const char* name, const Place& place,
                                const engine::Color& color, const char* sprite, Click click);

// A pill with a label between an optional icon at each end.
struct WideButtonDesc {
  const char* name;
  engine::Vec2 position{0.0f};
  engine::Color color{1.0f};
  const char* icon = "";  // sprite at the left
  TextId text = TextId::GAME_NAME;
  const char* endIcon = "";          // sprite at the right
  const char* endIconName = "Icon";  // its object's name
};
struct WideButtonParts {
  engine::GameObject& object;
  engine::Image& background;
  engine::Text& label;
};
WideButtonParts WideButton(engine::World& world, engine::GameObject& parent, const WideButtonDesc& desc, Click click);
// A pill showing a price: the gem and the amount side by side in its middle, drawn out of reach
// while the wallet does not cover the price its PriceTag is given.
PriceTag& PriceButton(engine::World& world, engine::GameObject& parent, const char* name, engine::Vec2 position,
                      Click click);
// The round close button in a card's top right corner.
engine::GameObject& CloseButton(engine::World& world, engine::GameObject& card, const char* name, Click click);

// A card in the middle of the screen over a full-screen catcher, so taps around it reach neither
// the screens under it nor the game. Over a menu, what lies under the card is dimmed, all but the
// header's row, which stays clear: the gems a reward pays are seen arriving.
enum class Around { Clear, Dimmed };
engine::GameObject& Card(engine::World& world, engine::GameObject& panel, engine::Vec2 position, engine::Vec2 size,
                         Around around = Around::Clear);

// Fades in and settles each time it is shown; added once what it fades is built.
void AddAppear(engine::GameObject& o, float fromScale = look::APPEAR_FROM, float seconds = look::APPEAR_SECONDS);
// For what offers to spend (gems, a video): it comes in over look::ARM_SECONDS, and none of its
// buttons (those built so far) takes a press before it is in.
void AddArmingAppear(engine::GameObject& o);

}  // namespace quintara::scene
