// What the phone's services show on desktop play in place of their own screens (a video, a banner,
// a dialog, a board): a canvas over the game that survives scene loads, and its labels.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace platform {

// Above the game's screens, its popups and its pause screen: a service's screen covers them all.
inline constexpr int SERVICE_SORT_ORDER = 2000;

struct ServiceScreenDesc {
  std::string name;
  engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.85f};
  // Full screen: the backdrop takes every tap from the game. Otherwise a strip along the bottom of
  // this height (reference pixels) that takes only its own.
  float stripHeight = 0.0f;
};

struct ServiceScreen {
  engine::GameObject& canvas;    // shown and hidden with SetActive
  engine::GameObject& backdrop;  // where the labels and buttons go
};

// Made hidden.
ServiceScreen MakeServiceScreen(engine::World& world, const ServiceScreenDesc& desc);
// A label across `parent`, `y` reference pixels above its centre.
engine::Text& AddServiceLabel(engine::World& world, engine::GameObject& parent, const std::string& text, float fontSize,
                              float y);

}  // namespace platform
