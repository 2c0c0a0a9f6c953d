// Mapping of SDL events onto the input model.
#include "platform/sdl/sdl_input.h"

#include "engine/core/world.h"

namespace platform {
namespace {

// Gathers SDL events into pointer and key state as they arrive, then hands that state to the
// engine when Sample is called. HandleEvent may run many times between two samples; presses and
// releases are remembered until Sample copies them out and clears them, while held states and the
// latest position carry over. The mouse and the tracked finger write the same pointer fields, so
// the engine sees one pointer.
std::optional<engine::Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return engine::Key::Space;
    case SDLK_a:
      return engine::Key::A;
    case SDLK_s:
      return engine::Key::S;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::Key::Escape;
    case SDLK_F11:
      return engine::Key::F11;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlInput::Move(Place place) { place_ = place; }

void SdlInput::Edge(Place place) {
  place_ = place;
  edge_ = place;
}

void SdlInput::HandleEvent(const SDL_Event& event, float pixelScale) {
  const auto mouseAt = [pixelScale](int x, int y) {
    // Window points become drawable pixels: x = 100 at a scale of 2 is stored as 200.
    return Place{{static_cast<float>(x) * pixelScale, static_cast<float>(y) * pixelScale}, false};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also send mouse events made from touches; taking them here would count one touch
      // twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      down_ = held_ = true;
      Edge(mouseAt(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      up_ = true;
      held_ = false;
      Edge(mouseAt(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Move(mouseAt(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (finger_) break;  // only the first finger is the pointer
      finger_ = event.tfinger.fingerId;
      down_ = held_ = true;
      Edge({{event.tfinger.x, event.tfinger.y}, true});
      break;
    case SDL_FINGERMOTION:
      if (finger_ == event.tfinger.fingerId) Move({{event.tfinger.x, event.tfinger.y}, true});
      break;
    case SDL_FINGERUP:
      // An empty `finger_` equals no id, so a release arriving after CancelPointer reports
      // nothing.
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      up_ = true;
      held_ = false;
      Edge({{event.tfinger.x, event.tfinger.y}, true});
      break;
    case SDL_KEYDOWN:
      if (auto key = KeyOf(event.key.keysym.sym)) keys_.keyHeld[static_cast<size_t>(*key)] = true;
      break;
    case SDL_KEYUP:
      if (auto key = KeyOf(event.key.keysym.sym)) {
        keys_.keyHeld[static_cast<size_t>(*key)] = false;
        // Kept until the next Sample, so a key tapped between two samples still shows as released,
        // though never as held.
        keys_.keyUp[static_cast<size_t>(*key)] = true;
      }
      break;
    default:
      break;
  }
}

void SdlInput::CancelPointer() {
  down_ = up_ = held_ = false;
  edge_.reset();
  finger_.reset();
}

void SdlInput::Sample(engine::InputState& state, engine::World& world) {
  state.pointerDown = down_;
  state.pointerUp = up_;
  state.pointerHeld = held_;
  // A press at 10 followed by a move to 50 reports 10 now and 50 at the next Sample, since
  // `place_` is kept.
  const Place& place = edge_ ? *edge_ : place_;
  // Touch positions arrive normalised to 0..1 and become pixels here.
  if (place.normalised) {
    const engine::Screen& screen = world.GetScreen();
    state.pointerPosition = {place.position.x * static_cast<float>(screen.width),
                             place.position.y * static_cast<float>(screen.height)};
  } else {
    state.pointerPosition = place.position;
  }
  state.keyHeld = keys_.keyHeld;
  state.keyUp = keys_.keyUp;
  keys_.keyUp.fill(false);
  down_ = up_ = false;
  edge_.reset();
}

}  // namespace platform
