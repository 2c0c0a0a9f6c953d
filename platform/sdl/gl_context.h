// The OpenGL ES 3.0 context of the SDL window (ES only, so the desktop build draws as a phone does).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace platform {

// Asks SDL for an ES 3.0 context with depth and double buffering, multisampled with `samples`
// per pixel when above 1; the window must be made after.
void RequestGlesAttributes(int samples);

class GlContext {
 public:
  // Makes the context current on `window`; nullptr with `error` set when SDL gives none. Whether the
  // driver offers what the renderers need is theirs to check (platform/gles/gl_driver.h).
  static std::unique_ptr<GlContext> Create(SDL_Window* window, bool vsync, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Whether presenting waits for the display (false where the driver has no swap interval).
  bool Vsync() const { return vsync_; }
  // Samples per pixel of the window's surface; 0 when it is not multisampled.
  int Samples() const { return samples_; }

 private:
  GlContext(SDL_GLContext context, bool vsync, int samples) : context_(context), vsync_(vsync), samples_(samples) {}

  SDL_GLContext context_;
  bool vsync_;
  int samples_;
};

}  // namespace platform
