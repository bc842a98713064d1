// Flat-shaded primitive meshes and the ear-clipping triangulation behind extruded shapes.
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The cross product's length is twice the triangle's area. A nearly zero area yields the zero
// vector, which callers test for as "degenerate" instead of dividing by a tiny length.
Vec3 face_normal(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  return len > 1e-12f ? n / len : Vec3(0.0f);
}

// Triangles are wound so cross(b - a, c - a) is the outward normal (clockwise seen from
// outside in our left-handed world); `outward` only picks the side.
void add_triangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  Vec3 n = face_normal(a, b, c);
  if (n == Vec3(0.0f)) return;  // degenerate (pole of a cone, zero radius)
  // Swapping two corners reverses the winding, and the normal is negated to match, so callers may
  // pass corners in either order.
  if (glm::dot(n, outward) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  // The three vertices are not shared with neighbouring triangles, since each carries its own
  // face's normal; sharing would smooth the edges.
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n});
  m.vertices.push_back({b, n});
  m.vertices.push_back({c, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A planar quad a-b-c-d (in order around its edge) as two triangles sharing one normal.
void add_quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  Vec3 n = face_normal(a, b, c);
  // If a, b and c lie on one line, the other half of the quad may still have area and supply the
  // normal.
  if (n == Vec3(0.0f)) n = face_normal(a, c, d);
  if (n == Vec3(0.0f)) return;
  if (glm::dot(n, outward) < 0.0f) {
    // Exchanging b and d walks the same edge backwards, a-d-c-b, so the quad stays intact while
    // its winding flips.
    std::swap(b, d);
    n = -n;
  }
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Vec3 centroid(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return (a + b + c + d) * 0.25f; }

// At i equal to segments the angle is a full turn, which closes the ring on the point of i = 0 up
// to rounding.
Vec3 ring_point(float radius, float y, int i, int segments) {
  float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
  return {radius * std::cos(t), y, radius * std::sin(t)};
}

// Quads between latitude rings of a sphere-like surface; `ys`/`radii` give each ring.
void add_rings(MeshData& m, const std::vector<float>& ys, const std::vector<float>& radii, int segments) {
  // Needs one radius per height. Writing r + 1 < size also copes with an empty list, where size -
  // 1 would wrap around.
  for (size_t r = 0; r + 1 < ys.size(); ++r) {
    for (int i = 0; i < segments; ++i) {
      Vec3 a = ring_point(radii[r], ys[r], i, segments);
      Vec3 b = ring_point(radii[r], ys[r], i + 1, segments);
      Vec3 c = ring_point(radii[r + 1], ys[r + 1], i + 1, segments);
      Vec3 d = ring_point(radii[r + 1], ys[r + 1], i, segments);
      // At a ring of zero radius, a and b coincide, so the quad shrinks to one triangle. The
      // centroid serves as the outward direction, which suits only surfaces that surround the
      // origin.
      if (radii[r] <= 1e-6f)
        add_triangle(m, a, c, d, (a + c + d) / 3.0f);
      else if (radii[r + 1] <= 1e-6f)
        add_triangle(m, a, b, c, (a + b + c) / 3.0f);
      else
        add_quad(m, a, b, c, d, centroid(a, b, c, d));
    }
  }
}

// A fan around the centre; facing is the sign of the normal along y, 1 for a top and -1 for a
// bottom.
void add_disc(MeshData& m, float radius, float y, int segments, float facing) {
  Vec3 centre(0.0f, y, 0.0f);
  for (int i = 0; i < segments; ++i)
    add_triangle(m, centre, ring_point(radius, y, i, segments), ring_point(radius, y, i + 1, segments),
                 Vec3(0.0f, facing, 0.0f));
}

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula, positive for counter-clockwise order. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0, and half of that is 1.
float signed_area(std::span<const Vec2> pts, const std::vector<uint32_t>& order) {
  float area = 0.0f;
  for (size_t i = 0; i < order.size(); ++i) area += cross2(pts[order[i]], pts[order[(i + 1) % order.size()]]);
  return area * 0.5f;
}

// Expects a, b, c counter-clockwise: p is then on the left of all three edges, or within the
// tolerance of them.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive of edges: a vertex touching the ear's edge blocks it.
  constexpr float eps = -1e-7f;
  return cross2(b - a, p - a) >= eps && cross2(c - b, p - b) >= eps && cross2(a - c, p - c) >= eps;
}

}  // namespace

Vec3 MeshData::bounds_min() const {
  if (vertices.empty()) return Vec3(0.0f);
  Vec3 lo = vertices[0].position;
  for (const auto& v : vertices) lo = glm::min(lo, v.position);
  return lo;
}

Vec3 MeshData::bounds_max() const {
  if (vertices.empty()) return Vec3(0.0f);
  Vec3 hi = vertices[0].position;
  for (const auto& v : vertices) hi = glm::max(hi, v.position);
  return hi;
}

// Cuts off one convex corner after another until a triangle is left. The indices refer to the
// outline as passed in, and they are appended to out only on success, so a failure leaves out
// untouched.
bool triangulate_polygon(std::span<const Vec2> outline, std::vector<uint32_t>& out) {
  // Drop repeated points (also a closing point equal to the first).
  std::vector<uint32_t> ring;
  ring.reserve(outline.size());
  for (uint32_t i = 0; i < outline.size(); ++i) {
    if (!ring.empty() && glm::distance(outline[ring.back()], outline[i]) < 1e-6f) continue;
    ring.push_back(i);
  }
  while (ring.size() > 1 && glm::distance(outline[ring.front()], outline[ring.back()]) < 1e-6f)
    ring.pop_back();
  if (ring.size() < 3) return false;
  float area = signed_area(outline, ring);
  if (std::fabs(area) < 1e-9f) return false;
  if (area < 0.0f) std::reverse(ring.begin(), ring.end());  // work counter-clockwise

  std::vector<uint32_t> tris;
  tris.reserve((ring.size() - 2) * 3);
  // Counts the corners tried since the last removal; each removal resets it, because it may turn a
  // neighbour into an ear.
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    if (guard++ > ring.size()) return false;  // a whole pass without an ear: not simple
    size_t n = ring.size();
    // The previous, current and next corner, wrapping at both ends: with n = 5 and i = 0 they are
    // 4, 0 and 1. Adding n before subtracting keeps the unsigned index from going below zero.
    uint32_t ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
    float turn = cross2(b - a, c - b);
    if (std::fabs(turn) < 1e-9f) {  // collinear point: drop it, no triangle
      // i may now equal the ring's size; the modulo in the index expressions brings it back to the
      // start.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      guard = 0;
      continue;
    }
    // A corner that turns right is reflex in a counter-clockwise ring and cannot be an ear, so the
    // search below is skipped.
    bool ear = turn > 0.0f;
    for (size_t k = 0; ear && k < n; ++k) {
      uint32_t ip = ring[k];
      if (ip == ia || ip == ib || ip == ic) continue;
      Vec2 p = outline[ip];
      // An outline may touch itself, giving two indices one position. Such a twin of a corner
      // would count as inside under the inclusive test and block the ear.
      if (p == a || p == b || p == c) continue;
      if (inside_triangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      tris.insert(tris.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      guard = 0;
      // After the erase, i already points at the next corner, unless the last one was removed.
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % n;
    }
  }
  if (std::fabs(cross2(outline[ring[1]] - outline[ring[0]], outline[ring[2]] - outline[ring[1]])) > 1e-9f)
    tris.insert(tris.end(), {ring[0], ring[1], ring[2]});
  // Ear clipping never makes a triangle of negative area on a simple polygon; a crossed outline
  // can still slip through, so check the areas add up.
  float sum = 0.0f;
  // Each cross product is twice a triangle's area, hence the half below. The tolerance is a
  // thousandth of the area, but never under 0.001: an area of 50 may be off by 0.05.
  for (size_t t = 0; t < tris.size(); t += 3)
    sum += cross2(outline[tris[t + 1]] - outline[tris[t]], outline[tris[t + 2]] - outline[tris[t]]);
  if (std::fabs(sum * 0.5f - std::fabs(area)) > 1e-3f * std::max(1.0f, std::fabs(area))) return false;
  out.insert(out.end(), tris.begin(), tris.end());
  return true;
}

namespace mesh {

MeshData box(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      Vec3 n(0.0f);
      n[axis] = s;
      // The two other axes in cyclic order, so axis 1 gives u = 2 and v = 0. The sign tables then
      // walk round the face, the edge order add_quad needs.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 corner[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        corner[k][axis] = s * h[axis];
        corner[k][u] = su[k] * h[u];
        corner[k][v] = sv[k] * h[v];
      }
      add_quad(m, corner[0], corner[1], corner[2], corner[3], n);
    }
  }
  return m;
}

// A single quad at y = 0 facing up, with no underside.
MeshData plane(Vec2 size) {
  MeshData m;
  Vec2 h = size * 0.5f;
  add_quad(m, {-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, {0, 1, 0});
  return m;
}

MeshData cylinder(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  // Two rings of equal radius give one band of side quads. Their centroids lie at y = 0, so the
  // outward directions are horizontal.
  add_rings(m, {-h, h}, {radius, radius}, segments);
  add_disc(m, radius, h, segments, 1.0f);
  add_disc(m, radius, -h, segments, -1.0f);
  return m;
}

MeshData cone(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  // Each side triangle must point away from the axis, not from the centre (the base is wide).
  for (int i = 0; i < segments; ++i) {
    Vec3 a = ring_point(radius, -h, i, segments), b = ring_point(radius, -h, i + 1, segments);
    Vec3 mid = (a + b) * 0.5f;
    add_triangle(m, a, b, Vec3(0, h, 0), Vec3(mid.x, 0, mid.z));
  }
  add_disc(m, radius, -h, segments, -1.0f);
  return m;
}

// Rings run from the bottom pole to the top. With rings = 2 the heights are -radius, 0 and radius,
// and only the middle ring has a width.
MeshData sphere(float radius, int rings, int segments) {
  MeshData m;
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  std::vector<float> ys, radii;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    ys.push_back(-radius * std::cos(phi));
    // The sine of a rounded pi is not exactly zero, so the poles are set to 0 explicitly and
    // add_rings makes triangles there.
    radii.push_back(r == 0 || r == rings ? 0.0f : radius * std::sin(phi));
  }
  add_rings(m, ys, radii, segments);
  return m;
}

MeshData capsule(float radius, float height, int rings, int segments) {
  MeshData m;
  rings = std::max(rings, 1);
  segments = std::max(segments, 3);
  // height includes both caps: radius 0.5 and height 2 leave a half body of 0.5. A height below
  // twice the radius leaves no body, and the result is a sphere of that radius.
  float half_body = std::max(height * 0.5f - radius, 0.0f);
  std::vector<float> ys, radii;
  for (int r = 0; r <= rings; ++r) {  // lower cap, pole to equator
    float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
    ys.push_back(-half_body - radius * std::cos(phi));
    radii.push_back(r == 0 ? 0.0f : radius * std::sin(phi));
  }
  // Both loops emit an equator ring, and the band between those two is the straight body.
  for (int r = 0; r <= rings; ++r) {  // upper cap, equator to pole
    float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
    ys.push_back(half_body + radius * std::sin(phi));
    radii.push_back(r == rings ? 0.0f : radius * std::cos(phi));
  }
  add_rings(m, ys, radii, segments);
  return m;
}

// The solid is centred on z = 0. An outline that cannot be triangulated is logged and gives an
// empty mesh.
MeshData extruded(std::span<const Vec2> outline, float depth) {
  MeshData m;
  std::vector<uint32_t> tris;
  if (!triangulate_polygon(outline, tris)) {
    Log::error("Mesh: cannot triangulate an outline of " + std::to_string(outline.size()) +
               " points (too few, zero area or self-intersecting)");
    return m;
  }
  float zf = -depth * 0.5f, zb = depth * 0.5f;
  for (size_t t = 0; t < tris.size(); t += 3) {
    Vec2 a = outline[tris[t]], b = outline[tris[t + 1]], c = outline[tris[t + 2]];
    // The same corner order serves both caps, because add_triangle turns each one to its outward
    // direction.
    add_triangle(m, {a, zf}, {b, zf}, {c, zf}, {0, 0, -1});
    add_triangle(m, {a, zb}, {b, zb}, {c, zb}, {0, 0, 1});
  }
  // Sides: walk the outline counter-clockwise so the outward normal is the edge's right side.
  std::vector<Vec2> ring;
  // Drops repeated points as triangulate_polygon does, since they would make sides of zero length.
  for (Vec2 p : outline)
    if (ring.empty() || glm::distance(ring.back(), p) >= 1e-6f) ring.push_back(p);
  while (ring.size() > 1 && glm::distance(ring.front(), ring.back()) < 1e-6f) ring.pop_back();
  float area = 0.0f;
  for (size_t i = 0; i < ring.size(); ++i) area += cross2(ring[i], ring[(i + 1) % ring.size()]);
  if (area < 0.0f) std::reverse(ring.begin(), ring.end());
  // At zero depth the two caps lie back to back in one plane and there are no sides to build.
  if (depth > 0.0f) {
    for (size_t i = 0; i < ring.size(); ++i) {
      Vec2 p = ring[i], q = ring[(i + 1) % ring.size()];
      Vec2 d = q - p;
      // The edge direction turned right by 90 degrees: the bottom edge of a counter-clockwise
      // square runs along (1, 0) and gives (0, -1), which points out of the shape.
      Vec3 out(d.y, -d.x, 0.0f);
      add_quad(m, {p, zf}, {q, zf}, {q, zb}, {p, zb}, out);
    }
  }
  return m;
}

}  // namespace mesh

}  // namespace engine
