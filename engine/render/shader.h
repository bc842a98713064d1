// GLSL ES 3.00 programs: compile, link, and look up uniforms once.
#pragma once

#include <string>

#include "engine/render/gl.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Sources without the #version line (added here, the same everywhere). Attribute locations
  // are bound by the `layout(location = N)` qualifiers. Logs the compiler's text on failure.
  bool build(const std::string& name, const char* vertex_src, const char* fragment_src);
  // build() in two halves: begin() hands the sources to the driver without waiting for it,
  // finish() waits and tells whether they compiled and linked. Asking at once stalls on the
  // compiler (on WebGL, a round trip each); asking later lets it run meanwhile.
  void begin(const std::string& name, const char* vertex_src, const char* fragment_src);
  bool finish();
  void destroy();
  GLuint id() const { return program_; }
  GLint uniform(const char* name) const;
  void use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
  GLuint vertex_ = 0, fragment_ = 0;  // between begin() and finish(), for the compiler's text
  std::string name_;
};

}  // namespace engine
