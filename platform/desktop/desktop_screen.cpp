// Building a service's screen.
#include "platform/desktop/desktop_screen.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace platform {

// A service's screen is built here as a hidden canvas with a backdrop, to which callers add labels
// and buttons before they activate the canvas. Its sort order puts it over the game, and it is
// registered to survive scene loads, so whoever made it must destroy it.
ServiceScreen MakeServiceScreen(engine::World& world, const ServiceScreenDesc& desc) {
  engine::GameObject& canvas = world.CreateObject(desc.name);
  canvas.SetActive(false);
  canvas.AddComponent<engine::Canvas>().sortOrder = SERVICE_SORT_ORDER;
  world.SurviveLoads(&canvas);
  engine::GameObject& backdrop = world.CreateObject("Backdrop", &canvas);
  auto& rect = backdrop.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  // A strip has both vertical anchors on the bottom edge, so sizeDelta gives its height, and the
  // pivot at 0 makes it grow upward. A full screen stretches between the edges with nothing added.
  rect.anchorMax = {1.0f, desc.stripHeight > 0.0f ? 0.0f : 1.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.sizeDelta = {0.0f, desc.stripHeight};
  backdrop.AddComponent<engine::Image>().color = desc.backdrop;
  return {.canvas = canvas, .backdrop = backdrop};
}

engine::Text& AddServiceLabel(engine::World& world, engine::GameObject& parent, const std::string& text, float fontSize,
                              float y) {
  engine::GameObject& o = world.CreateObject("Label", &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.0f, 0.5f};
  rect.anchorMax = {1.0f, 0.5f};
  // The box is half as tall again as the font: size 64 gets 96.
  rect.sizeDelta = {0.0f, fontSize * 1.5f};
  rect.anchoredPosition = {0.0f, y};
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
  return label;
}

}  // namespace platform
