// The game's SDL window with its GL context: portrait by default, resizable, HiDPI-aware, F11 fullscreen.
#pragma once

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/sdl/gl_context.h"

namespace platform {

struct WindowDesc {
  std::string title = "Quintara";
  int width = 405;  // in screen points; the drawable may have more pixels on HiDPI screens
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  // Samples per pixel asked of the window's surface: its edges anti-aliased by the GPU, resolved
  // at presenting (on a phone's tile GPU, on chip). A driver that offers no such surface gets a
  // plain one; 0 or 1 asks for none.
  int samples = 4;
};

class SdlWindow {
 public:
  // Starts SDL's video, makes the window and its context. nullptr with `error` set on failure.
  // SDL_VIDEODRIVER=offscreen gives a window with no display at all (tests, benchmarks).
  static std::unique_ptr<SdlWindow> Create(const WindowDesc& desc, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Pixels to render into; differs from WindowSize on HiDPI screens.
  glm::ivec2 DrawableSize() const;
  // Screen points, the unit of mouse and touch positions.
  glm::ivec2 WindowSize() const;

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Window keys (F11 toggles fullscreen); true when the event was the window's.
  bool HandleEvent(const SDL_Event& event);

  void Present();

  bool Vsync() const { return context_->Vsync(); }
  // Samples per pixel of the surface drawn into; 0 when it is not multisampled.
  int Samples() const { return context_->Samples(); }

 private:
  explicit SdlWindow(SDL_Window* window) : window_(window) {}
  // The window and its context with `samples` asked for; null with `error` set when either fails.
  static std::unique_ptr<SdlWindow> Open(const WindowDesc& desc, int samples, std::string& error);

  SDL_Window* window_;
  std::unique_ptr<GlContext> context_;
  bool fullscreen_ = false;
};

}  // namespace platform
