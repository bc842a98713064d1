// A mesh uploaded to GL: one vertex array with position and normal, and 32-bit indices.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace engine {

// Per-instance data of a mesh draw (attributes 2..10 of the lit shader).
struct MeshInstance {
  float model[16];  // local -> world, column major
  float normal[9];  // inverse transpose of the model's 3x3, column major
  float colour[4];
  float lit;  // 1 lit, 0 unlit
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;

  // Replaces what was there. The vertex array also reads per-instance attributes from
  // `instance_buffer` (MeshInstance records from offset 0).
  void upload(const MeshData& data, GLuint instance_buffer);
  void destroy();
  void draw_instanced(GLsizei instances) const;
  bool empty() const { return index_count == 0; }
};

}  // namespace engine
