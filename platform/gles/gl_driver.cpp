// The driver's version and name, read off the current context, and waiting for its drawing.
#include "platform/gles/gl_driver.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"

namespace platform {

namespace {

const char* DriverString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "(unknown)";
}

}  // namespace

bool CheckGlDriver(std::string& error) {
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    error = std::string("OpenGL ES 3.0 needed, the driver gives ") + DriverString(GL_VERSION);
    return false;
  }
  engine::log::Info("gl: {} on {}", DriverString(GL_VERSION), DriverString(GL_RENDERER));
  return true;
}

void FinishDrawing() { glFinish(); }

}  // namespace platform
