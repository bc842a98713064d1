// Uploads MeshData into GL buffers (attribute 0 position, 1 normal).
#include "engine/render/gpu_mesh.h"

#include <cstddef>

namespace engine {

// The GL names are made on the first upload and reused later, so uploading again replaces the
// contents without leaking buffers. A current GL context is required.
void GpuMesh::upload(const MeshData& data, GLuint instance_buffer) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it must be made while vao is bound;
  // drawing then needs only vao.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Each attribute pointer captures the array buffer bound when it is set. The instance buffer can
  // be refilled later without repeating this, but a different buffer name needs a new upload.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  auto instance_attribute = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  // An attribute holds at most four floats, so matrices go in by column: the model takes locations
  // 2 to 5, 16 bytes apart, and the normal matrix 6 to 8, 12 bytes apart.
  for (GLuint c = 0; c < 4; ++c)
    instance_attribute(2 + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
  for (GLuint c = 0; c < 3; ++c)
    instance_attribute(6 + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
  instance_attribute(9, 4, offsetof(MeshInstance, colour));
  instance_attribute(10, 1, offsetof(MeshInstance, lit));
  glBindVertexArray(0);
  index_count = static_cast<GLsizei>(data.indices.size());
}

// Leaves the shared instance buffer alone. The zeroed names make a second call harmless and let
// upload start afresh.
void GpuMesh::destroy() {
  if (vao) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
  vao = vbo = ibo = 0;
  index_count = 0;
}

void GpuMesh::draw_instanced(GLsizei instances) const {
  if (!index_count || instances <= 0) return;
  glBindVertexArray(vao);
  glDrawElementsInstanced(GL_TRIANGLES, index_count, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace engine
