// Shader compile and link with the info log kept for the error text.
#include "platform/gles/gl_program.h"

#include <vector>

namespace platform {
namespace {

// Shaders and programs have separate query calls in GL, so `program` has to match the kind of
// `object`. The reported length counts the terminating zero.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zeroed byte is kept, so `text.data()` is a terminated string even when the log
  // length is 0 and the result is then empty.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object, so it is copied out before the delete.
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  std::string stageError;
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, stageError);
  if (vertex == 0) {
    error = std::string(name) + " vertex shader: " + stageError;
    return 0;
  }
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, stageError);
  if (fragment == 0) {
    // The vertex stage has compiled by now and would leak without this.
    glDeleteShader(vertex);
    error = std::string(name) + " fragment shader: " + stageError;
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only flags it: GL frees it together with the program, so this
  // covers both link outcomes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace platform
