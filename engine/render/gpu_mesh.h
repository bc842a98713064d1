// A mesh uploaded to GL: one vertex array with position and normal, and 32-bit indices.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace engine {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;

  void upload(const MeshData& data);  // replaces what was there
  void destroy();
  void draw() const;
  bool empty() const { return index_count == 0; }
};

}  // namespace engine
