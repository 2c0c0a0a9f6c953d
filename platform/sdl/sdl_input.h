// SDL mouse, touch and key events onto the engine's input model: the left button or the first
// finger is the primary pointer; positions are window pixels of the drawable.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/core/input.h"

namespace platform {

class SdlInput final : public engine::InputSource {
 public:
  // `pixelScale`: drawable pixels per window point (HiDPI), so positions match the renderer's.
  void HandleEvent(const SDL_Event& event, float pixelScale);
  // Forgets the press in progress, as if the finger had gone: no release will come for it (the
  // app went to the background while it was held).
  void CancelPointer();
  void Sample(engine::InputState& state, engine::World& world) override;

 private:
  struct Place {
    engine::Vec2 position{0.0f};
    bool normalised = false;  // a finger's position, 0..1 of the screen
  };
  void Move(Place place);
  // A press or a release where it happened: the frame reports it there, and a move after it in the
  // same frame shows in the next, so a click and a move of the mouse just after both count.
  void Edge(Place place);

  // Edges seen since the last frame, so a press and release inside one frame both count.
  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  Place place_;                // the pointer's latest
  std::optional<Place> edge_;  // of this frame's last edge
  std::optional<SDL_FingerID> finger_;
  engine::InputState keys_;
};

}  // namespace platform
