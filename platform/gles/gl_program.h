// Compiling and linking a GLSL ES 3.00 program, with the driver's message on failure.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace platform {

// 0 with `error` naming `name` and the stage when a shader does not compile or link.
GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace platform
