// Shader compile and link with readable errors; one dialect (#version 300 es) for GL ES and WebGL2.
#include "engine/render/shader.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

GLuint compile(const std::string& name, GLenum kind, const char* body) {
  const char* parts[2] = {"#version 300 es\nprecision highp float;\n", body};
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char text[2048] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    Log::error("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() { destroy(); }

bool ShaderProgram::build(const std::string& name, const char* vertex_src, const char* fragment_src) {
  destroy();
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_src);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_src);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char text[2048] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    Log::error("Shader " + name + " does not link: " + text);
    destroy();
    return false;
  }
  return true;
}

void ShaderProgram::destroy() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

GLint ShaderProgram::uniform(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
