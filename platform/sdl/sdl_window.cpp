// SDL window lifetime, sizes, fullscreen and presenting.
#include "platform/sdl/sdl_window.h"

#include "engine/core/log.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowDesc& desc, std::string& error) {
  if (desc.width <= 0 || desc.height <= 0) {
    error = "window size " + std::to_string(desc.width) + " x " + std::to_string(desc.height) + " is not positive";
    return nullptr;
  }
  const int asked = desc.samples > 1 ? desc.samples : 0;
  std::unique_ptr<SdlWindow> window = Open(desc, asked, error);
  std::string refusal;
  if (window == nullptr && asked > 0) {
    // No multisampled surface to be had: a plain one, rather than no window.
    refusal = error;
    window = Open(desc, 0, error);
  }
  if (window == nullptr) return nullptr;
  if (asked == 0) {
    engine::log::Info("gl: no multisampling asked for");
  } else if (window->Samples() == 0) {
    engine::log::Info("gl: no multisampling: the driver offers no {}x surface ({})", asked,
                      refusal.empty() ? "it gave a plain one" : refusal);
  } else {
    engine::log::Info("gl: {}x multisampling (asked for {}x)", window->Samples(), asked);
  }
  return window;
}

// Each window holds a start of SDL's video of its own, given back when it goes.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowDesc& desc, int samples, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return nullptr;
  }
  RequestGlesAttributes(samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* handle = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                        desc.height, flags);
  if (handle == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow(handle));
  window->fullscreen_ = desc.fullscreen;
  window->context_ = GlContext::Create(handle, desc.vsync, error);
  if (window->context_ == nullptr) return nullptr;
  return window;
}

SdlWindow::~SdlWindow() {
  context_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::DrawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void SdlWindow::ToggleFullscreen() {
  const bool wanted = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::log::Error("window: fullscreen {} failed: {}", wanted ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = wanted;
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F11) return false;
  // A held key repeats: one toggle per press, and the repeats are the window's too.
  if (event.key.repeat == 0) ToggleFullscreen();
  return true;
}

// With no display (SDL's offscreen driver) the window is a pbuffer and swapping it neither flushes
// nor waits: the run waits for each frame's drawing itself (platform/gles/gl_driver.h).
void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
