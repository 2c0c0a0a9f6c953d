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
  // Edges seen since the last frame, so a press and release inside one frame both count.
  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  engine::Vec2 position_{0.0f};
  bool normalised_ = false;  // a finger's position, 0..1 of the screen
  std::optional<SDL_FingerID> finger_;
  engine::InputState keys_;
};

}  // namespace platform
