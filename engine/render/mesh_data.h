// CPU-side mesh geometry: flat-shaded primitives and extruded 2D polygons (no GL here).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// Triangles as index triples; faces do not share vertices so normals stay flat.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  // Axis-aligned bounds of the vertices (zero box when empty).
  Vec3 bounds_min() const;
  Vec3 bounds_max() const;
};

// All primitives are centred on the origin, y up; sizes in world units.
namespace mesh {
MeshData box(Vec3 size = Vec3(1.0f));
MeshData plane(Vec2 size = Vec2(1.0f));  // in the xz plane, facing +y
MeshData cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshData sphere(float radius = 0.5f, int rings = 8, int segments = 12);
MeshData capsule(float radius = 0.5f, float height = 2.0f, int rings = 4, int segments = 12);
// A flat shape in the xy plane extruded along z by depth (front face at z = -depth/2, facing -z,
// towards a default camera). Either winding is accepted; an invalid outline gives an empty mesh
// and an error line.
MeshData extruded(std::span<const Vec2> outline, float depth);
}  // namespace mesh

// Ear-clipping triangulation of a simple polygon (either winding). Appends index triples into
// `out` (indices into `outline`). Returns false, leaving `out` as it was, when the outline has
// fewer than 3 distinct points, zero area or cannot be clipped (self-intersecting).
bool triangulate_polygon(std::span<const Vec2> outline, std::vector<uint32_t>& out);

}  // namespace engine
