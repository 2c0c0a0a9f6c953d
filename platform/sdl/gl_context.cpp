// ES 3.0 context creation and swap interval, through SDL alone (the driver is the renderer's to check).
#include "platform/sdl/gl_context.h"

#include "engine/core/log.h"

namespace platform {

// Sets up the GL side of a window in two steps: the attributes go to SDL before the window exists,
// then Create makes a context on that window, checks its version, settles the swap interval and
// reads back the sample count really given. The resulting object owns the context and deletes it
// when destroyed.
void RequestGlesAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, bool vsync, std::string& error) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  bool synced = false;
  // Adaptive sync first (a late frame tears rather than waits a whole refresh), then plain.
  if (vsync) synced = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!synced) SDL_GL_SetSwapInterval(0);
  // SDL reads these two off the current context: what the driver gave, not what was asked.
  int sampleBuffers = 0;
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  if (sampleBuffers == 0) samples = 0;
  engine::log::Info("gl: vsync {}", synced ? "on" : "off");
  return std::unique_ptr<GlContext>(new GlContext(context, synced, samples));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(context_); }

}  // namespace platform
