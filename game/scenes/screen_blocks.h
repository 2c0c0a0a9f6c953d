// The building blocks the game's screens are laid out with, in the look of main_screens_values.h:
// widgets placed by anchors on the 720 x 1280 canvas, fills, labels, icons, buttons and cards, and
// the scale helpers their animations share.
#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/main_screens_values.h"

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
engine::Text& Label(engine::World& world, engine::GameObject& parent, const char* name, const char* text,
                    float fontSize, const Place& place, engine::TextAlignX alignX = engine::TextAlignX::Center,
                    const engine::Color& color = look::TEXT);
engine::GameObject& Icon(engine::World& world, engine::GameObject& parent, const char* name, const char* sprite,
                         const Place& place);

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

// A circle with an icon in it.
engine::GameObject& RoundButton(engine::World& world, engine::GameObject& parent, const char* name, const Place& place,
                                const engine::Color& color, const char* sprite, Click click);

// A pill with a label between an optional icon at each end.
struct WideButtonDesc {
  const char* name;
  engine::Vec2 position{0.0f};
  engine::Color color{1.0f};
  const char* icon = "";  // sprite at the left
  const char* text = "";
  const char* endIcon = "";          // sprite at the right
  const char* endIconName = "Icon";  // its object's name
};
struct WideButtonParts {
  engine::GameObject& object;
  engine::Image& background;
  engine::Text& label;
};
WideButtonParts WideButton(engine::World& world, engine::GameObject& parent, const WideButtonDesc& desc, Click click);

// A card in the middle of the screen over a full-screen catcher, so taps around it reach neither
// the screens under it nor the game.
engine::GameObject& Card(engine::World& world, engine::GameObject& panel, engine::Vec2 position, engine::Vec2 size);

// For animations: a uniform scale in the canvas plane, nothing once the object has gone, and a
// rise and fall over t in 0..1.
void SetScale(const engine::ObjectRef& target, float scale);
float Bump(float t);

}  // namespace quintara::scene
