// Primitive meshes are closed, flat-shaded and wound outward; outlines triangulate or fail cleanly.
#include "engine/render/mesh_data.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Measures the triangles that the mesh builders and the outline triangulator return, instead of
// comparing them with stored vertex lists. Signed volume shows whether a solid is closed and wound
// outward, a cross product per triangle checks the stored normals, and summed area shows whether
// an outline is covered. Outlines that cannot be triangulated must fail without touching the
// caller's output.
float signed_volume(const MeshData& m) {
  // Divergence theorem: positive when every triangle faces outward.
  double v = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed surface the parts outside the solid cancel, so the origin may lie anywhere.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

void expect_flat_and_wound_outward(const MeshData& m) {
  // The loop reads three indices at a time, so a remainder would run past the end. A failure
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // The corner order sets the direction of n, so reversed winding gives a dot product of -1. A
    // triangle without area gives NaN, which fails the check too.
    Vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    EXPECT_NEAR(glm::dot(n, a.normal), 1.0f, 1e-3f) << "triangle " << i / 3;
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, c.normal);
  }
}

// The volume is that of the ideal solid, and half_extent is the reach from the origin along each
// axis, so meshes must be centred.
struct PrimitiveCase {
  const char* name;
  MeshData mesh;
  float volume;
  Vec3 half_extent;
};

TEST(MeshPrimitives, AreClosedFlatShadedAndSizedAsAsked) {
  const float pi = 3.14159265f;
  // The capsule's height of 3 includes its caps: two half spheres of radius 0.5 make one sphere,
  // and a cylinder of height 3 - 2 * 0.5 = 2 remains.
  std::vector<PrimitiveCase> cases = {
      {"box", mesh::box({2, 1, 4}), 8.0f, {1, 0.5f, 2}},
      // Inscribed polygons have a little less volume than the round solids.
      {"cylinder", mesh::cylinder(0.5f, 2.0f, 64), pi * 0.25f * 2.0f, {0.5f, 1, 0.5f}},
      {"cone", mesh::cone(0.5f, 3.0f, 64), pi * 0.25f * 3.0f / 3.0f, {0.5f, 1.5f, 0.5f}},
      {"sphere", mesh::sphere(1.0f, 32, 64), 4.0f / 3.0f * pi, {1, 1, 1}},
      {"capsule",
       mesh::capsule(0.5f, 3.0f, 16, 64),
       4.0f / 3.0f * pi * 0.125f + pi * 0.25f * 2.0f,
       {0.5f, 1.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_flat_and_wound_outward(c.mesh);
    // The 2 percent leaves room for facets: a 64-sided polygon covers about 99.8 percent of its
    // circle.
    EXPECT_NEAR(signed_volume(c.mesh), c.volume, c.volume * 0.02f);
    Vec3 lo = c.mesh.bounds_min(), hi = c.mesh.bounds_max();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(hi[k], c.half_extent[k], 1e-4f);
      EXPECT_NEAR(lo[k], -c.half_extent[k], 1e-4f);
    }
  }
}

TEST(MeshPrimitives, PlaneFacesUp) {
  MeshData m = mesh::plane({2, 3});
  expect_flat_and_wound_outward(m);
  ASSERT_FALSE(m.vertices.empty());
  for (const auto& v : m.vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  EXPECT_NEAR(m.bounds_max().z, 1.5f, 1e-6f);
}

float triangulated_area(const std::vector<Vec2>& pts, const std::vector<uint32_t>& tris) {
  float a = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vec2 p = pts[tris[i]], q = pts[tris[i + 1]], r = pts[tris[i + 2]];
    // Twice the signed area of the triangle, positive when it runs counter-clockwise.
    float cr = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    EXPECT_GT(cr, 0.0f) << "triangle " << i / 3 << " is not counter-clockwise";
    a += cr * 0.5f;
  }
  return a;
}

TEST(TriangulatePolygon, CoversConcaveOutlinesInEitherWinding) {
  // An L shape and a comb with two deep notches.
  std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 2},    {4, 2},    {4, 0.5f}, {3, 0.5f},
                            {3, 2}, {2, 2}, {2, 0.5f}, {1, 0.5f}, {1, 2},    {0, 2}};
  // 5 x 2 less two notches, each 1 wide and 1.5 deep: 7.
  float comb_area = 10.0f - 2 * 1.5f;
  for (bool reversed : {false, true}) {
    for (auto [pts, area] : {std::pair{ell, 3.0f}, std::pair{comb, comb_area}}) {
      // pts is a copy, so the original outline stays unreversed. The triangles must come out
      // counter-clockwise either way.
      if (reversed) std::reverse(pts.begin(), pts.end());
      std::vector<uint32_t> tris;
      ASSERT_TRUE(triangulate_polygon(pts, tris));
      // A simple outline of n corners needs n - 2 triangles: the L's 6 corners give at most 4, or
      // 12 indices.
      EXPECT_LE(tris.size(), (pts.size() - 2) * 3);
      EXPECT_NEAR(triangulated_area(pts, tris), area, 1e-4f);
    }
  }
}

TEST(TriangulatePolygon, SkipsRepeatedAndCollinearPoints) {
  // Seven points but four corners: (1, 0) lies on an edge, (2, 0) comes twice and the last point
  // repeats the first.
  std::vector<Vec2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  std::vector<uint32_t> tris;
  ASSERT_TRUE(triangulate_polygon(square, tris));
  EXPECT_NEAR(triangulated_area(square, tris), 4.0f, 1e-5f);
}

TEST(TriangulatePolygon, RejectsDegenerateAndCrossedOutlines) {
  std::vector<std::vector<Vec2>> bad = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}},          // no area
      {{0, 0}, {2, 2}, {2, 0}, {0, 2}},  // bow tie
      {{0, 0}, {1, 0}, {1, 0}, {0, 0}},  // repeats collapse to two points
  };
  for (const auto& pts : bad) {
    // Filled beforehand so that clearing the output or leaving partial triangles in it would show.
    std::vector<uint32_t> tris = {7, 7, 7};
    EXPECT_FALSE(triangulate_polygon(pts, tris)) << pts.size() << " points";
    EXPECT_EQ(tris, (std::vector<uint32_t>{7, 7, 7})) << "output must be left as it was";
  }
}

TEST(ExtrudedMesh, IsAClosedPrismFacingOutward) {
  std::vector<Vec2> ell = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // clockwise
  MeshData m = mesh::extruded(ell, 0.5f);
  expect_flat_and_wound_outward(m);
  // The L's area of 3 times the depth of 0.5, which is split evenly about z = 0.
  EXPECT_NEAR(signed_volume(m), 3.0f * 0.5f, 1e-4f);
  EXPECT_NEAR(m.bounds_min().z, -0.25f, 1e-6f);
  EXPECT_NEAR(m.bounds_max().z, 0.25f, 1e-6f);
}

TEST(ExtrudedMesh, LogsAndIsEmptyForAnInvalidOutline) {
  // Must exist before the call whose error it is to catch.
  LogCapture log;
  std::vector<Vec2> line = {{0, 0}, {1, 0}, {2, 0}};
  MeshData m = mesh::extruded(line, 1.0f);
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(log.contains(LogLevel::Error, "cannot triangulate"));
}

}  // namespace
}  // namespace engine
