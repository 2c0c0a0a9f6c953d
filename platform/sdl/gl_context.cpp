// ES 3.0 context creation, version check and swap interval.
#include "platform/sdl/gl_context.h"

#include <GLES3/gl3.h>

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
  GLint major = 0;
  // An ES 2.0 context does not know this query and leaves `major` alone, so its starting 0 fails
  // the check.
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    error =
        std::string("OpenGL ES 3.0 needed, the driver gives ") + reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only after the version string was read, since glGetString needs a current context.
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  bool synced = false;
  // Adaptive sync first (a late frame tears rather than waits a whole refresh), then plain.
  if (vsync) synced = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  // Asks for 0 outright, as a context may start with an interval of 1.
  if (!synced) SDL_GL_SetSwapInterval(0);
  GLint sampleBuffers = 0;
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glGetIntegerv(GL_SAMPLES, &samples);
  if (sampleBuffers == 0) samples = 0;
  engine::log::Info("gl: {} on {}, vsync {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), synced ? "on" : "off");
  return std::unique_ptr<GlContext>(new GlContext(context, synced, samples));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(context_); }

}  // namespace platform
