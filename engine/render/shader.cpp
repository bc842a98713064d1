// Shader compile and link with readable errors; one dialect (#version 300 es) for GL ES and WebGL2.
#include "engine/render/shader.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Builds a GL program from two shader bodies in two steps, so the driver can work between them.
// begin() creates both shaders and starts the link without asking for any status; finish() asks
// for the link result and reads the compile results only if that failed. The two shader ids double
// as the pending mark: while either is nonzero, finish() still has an outcome to settle. A failure
// there goes through destroy(), which leaves all three ids at 0.
GLuint compile(GLenum kind, const char* body) {
  const char* parts[2] = {"#version 300 es\nprecision highp float;\n", body};
  GLuint s = glCreateShader(kind);
  if (!s) return 0;
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  return s;
}

// False (and the compiler's text logged) when the shader did not compile.
bool compiled(const std::string& name, GLuint s, GLenum kind) {
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  char text[2048] = {};
  glGetShaderInfoLog(s, sizeof text, nullptr, text);
  Log::error("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + text);
  return false;
}

}  // namespace

ShaderProgram::~ShaderProgram() { destroy(); }

bool ShaderProgram::build(const std::string& name, const char* vertex_src, const char* fragment_src) {
  begin(name, vertex_src, fragment_src);
  return finish();
}

void ShaderProgram::begin(const std::string& name, const char* vertex_src, const char* fragment_src) {
  destroy();
  name_ = name;
  vertex_ = compile(GL_VERTEX_SHADER, vertex_src);
  fragment_ = compile(GL_FRAGMENT_SHADER, fragment_src);
  // A zero id means no shader object could be created. program_ then stays 0, which finish()
  // reports as failure.
  if (!vertex_ || !fragment_) return;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex_);
  glAttachShader(program_, fragment_);
  glLinkProgram(program_);
}

bool ShaderProgram::finish() {
  if (!vertex_ && !fragment_) return program_ != 0;  // finished already, or never begun
  GLint ok = GL_FALSE;
  if (program_) glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // Which half failed says more than the link's own text.
    const bool vertex_ok = vertex_ && compiled(name_, vertex_, GL_VERTEX_SHADER);
    const bool fragment_ok = fragment_ && compiled(name_, fragment_, GL_FRAGMENT_SHADER);
    if (!vertex_ || !fragment_ || !program_) {
      Log::error("Shader " + name_ + ": the driver cannot make a shader");
    } else if (vertex_ok && fragment_ok) {
      char text[2048] = {};
      glGetProgramInfoLog(program_, sizeof text, nullptr, text);
      Log::error("Shader " + name_ + " does not link: " + text);
    }
    // Must come after the logging above, which still reads the shader and program objects.
    destroy();
    return false;
  }
  // GL keeps an attached shader alive until its program goes, so only the handles are given up
  // here. Zeroing them makes a repeated finish() answer from program_ alone.
  glDeleteShader(vertex_);
  glDeleteShader(fragment_);
  vertex_ = fragment_ = 0;
  return true;
}

void ShaderProgram::destroy() {
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
  if (program_) glDeleteProgram(program_);
  program_ = vertex_ = fragment_ = 0;
}

GLint ShaderProgram::uniform(const char* name) const {
  // -1 is the location that glUniform calls silently ignore.
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
