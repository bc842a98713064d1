// The GPU meshes of mesh renderers: one per primitive, and one per distinct extruded outline
// (copies of one piece share it, so they also draw in one instanced call).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_mesh.h"

namespace engine {

class MeshRenderer;

class MeshCache {
 public:
  // Uploads the primitives; their vertex arrays read instances from instance_buffer.
  void init(GLuint instance_buffer);
  void destroy();
  // Nullptr for an unknown primitive. Marks what it returns as used in `frame`.
  const GpuMesh* get(const MeshRenderer& r, std::uint64_t frame);
  // Frees extruded meshes not used for more than keep_frames.
  void prune(std::uint64_t frame, std::uint64_t keep_frames);
  std::size_t extruded_count() const { return shapes_.size(); }

 private:
  struct Shape {
    std::vector<Vec2> points;
    float depth = 0.0f;
    GpuMesh mesh;
    std::uint64_t last_frame = 0;
  };
  struct Link {  // which shape a renderer showed last, valid while its version holds
    std::uint64_t object_id = 0;
    unsigned version = 0;
    std::uint64_t key = 0;
    std::uint64_t last_frame = 0;
  };
  static constexpr int kPrimitiveCount = 6;  // every Primitive but Extrude

  GLuint instance_buffer_ = 0;
  std::array<GpuMesh, kPrimitiveCount> primitives_;
  std::unordered_map<std::uint64_t, Shape> shapes_;
  std::unordered_map<const MeshRenderer*, Link> links_;
};

}  // namespace engine
