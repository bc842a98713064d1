// Anti-aliased shape drawing by signed distance: coverage of a pixel is how far its centre
// lies inside the edge, clamped to one pixel of blur.
#include "engine/ui/shape_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {
namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// lround(clamp01(v) * 255) without the library call (the hot spot of an atlas): in double the
// half added is exact, so the floor is the same rounding.
std::uint8_t to_byte(float v) {
  return static_cast<std::uint8_t>(std::floor(static_cast<double>(clamp01(v) * 255.f) + 0.5));
}

float unit(std::uint8_t b) { return static_cast<float>(b) / 255.f; }

// A distance that every pixel deep inside a shape stands for: full cover, no outline band.
constexpr float kDeep = 1e6f;

// How far inside the edge a pixel centre has full cover and lies past the outline band (the
// blur is half a pixel; a hundredth more keeps rounding of the distance out of it).
float deep_margin(const ShapeStyle& s) { return 0.51f + std::max(s.outline_width, 0.f); }

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.f ? clamp01(glm::dot(pa, ba) / len2) : 0.f;
  return glm::length(pa - ba * h);
}

Color lerp(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color paint_at(const ShapePaint& p, Vec4 bounds, Vec2 at) {
  switch (p.kind) {
    case ShapePaint::Kind::Solid:
      return p.from;
    case ShapePaint::Kind::Vertical:
      return lerp(p.from, p.to, bounds.w > 0 ? clamp01((at.y - bounds.y) / bounds.w) : 0.f);
    case ShapePaint::Kind::Horizontal:
      return lerp(p.from, p.to, bounds.z > 0 ? clamp01((at.x - bounds.x) / bounds.z) : 0.f);
    case ShapePaint::Kind::Radial: {
      const Vec2 c(bounds.x + bounds.z * 0.5f, bounds.y + bounds.w * 0.5f);
      const float r = std::max(bounds.z, bounds.w) * 0.5f;
      return lerp(p.from, p.to, r > 0 ? clamp01(glm::length(at - c) / r) : 0.f);
    }
  }
  return p.from;
}

}  // namespace

ShapeCanvas::ShapeCanvas(int width, int height)
    : w_(std::max(width, 1)),
      h_(std::max(height, 1)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0) {}

Color ShapeCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color{0, 0, 0, 0};
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  return Color{unit(px_[i]), unit(px_[i + 1]), unit(px_[i + 2]), unit(px_[i + 3])};
}

void ShapeCanvas::blend(int x, int y, const Color& c, float coverage) {
  const float a = clamp01(c.a * coverage);
  if (a <= 0.f) return;
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  if (a >= 1.f) {  // hides what is below: the sum below reduces to the colour itself
    px_[i] = to_byte(c.r);
    px_[i + 1] = to_byte(c.g);
    px_[i + 2] = to_byte(c.b);
    px_[i + 3] = 255;
    return;
  }
  const float da = unit(px_[i + 3]);
  const float oa = a + da * (1.f - a);
  auto ch = [&](std::size_t k, float src) {
    const float dst = unit(px_[i + k]);
    const float v = oa > 0.f ? (src * a + dst * da * (1.f - a)) / oa : 0.f;
    px_[i + k] = to_byte(v);
  };
  ch(0, c.r);
  ch(1, c.g);
  ch(2, c.b);
  px_[i + 3] = to_byte(oa);
}

template <class Sdf>
void ShapeCanvas::paint(Vec4 bounds, const Sdf& sdf, const ShapeStyle& s) {
  paint(bounds, sdf, s, [](float) { return Vec2(1.f, 0.f); });
}

// core(py) gives, for the row whose pixel centres lie at py, the x range (lo > hi: none) whose
// centres are deeper inside than the edge's blur and the outline band: those pixels take the
// fill alone, as shade() would give them, without their distance.
template <class Sdf, class Core>
void ShapeCanvas::paint(Vec4 bounds, const Sdf& sdf, const ShapeStyle& s, const Core& core) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)) - 1);
  const int x1 = std::min(w_, static_cast<int>(std::ceil(bounds.x + bounds.z)) + 1);
  const int y1 = std::min(h_, static_cast<int>(std::ceil(bounds.y + bounds.w)) + 1);
  // An opaque solid fill covers a deep pixel with the same four bytes.
  const bool opaque = !s.erase && s.has_fill && s.fill.kind == ShapePaint::Kind::Solid &&
                      clamp01(s.fill.from.a * s.opacity) >= 1.f;
  const std::uint8_t solid[4] = {to_byte(s.fill.from.r), to_byte(s.fill.from.g), to_byte(s.fill.from.b), 255};
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const Vec2 span = core(py);
    // Pixels whose centres x + 0.5 lie in [lo, hi].
    const int c0 = span.x <= span.y ? std::max(x0, static_cast<int>(std::ceil(span.x - 0.5f))) : x1;
    const int c1 = span.x <= span.y ? std::min(x1, static_cast<int>(std::floor(span.y - 0.5f)) + 1) : x1;
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, py);
      if (x < c0 || x >= c1) {
        shade(x, y, p, sdf(p), bounds, s);
      } else if (opaque) {
        std::memcpy(
            &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) *
                 4],
            solid, 4);
      } else {
        shade(x, y, p, -kDeep, bounds, s);
      }
    }
  }
}

void ShapeCanvas::shade(int x, int y, Vec2 p, float d, Vec4 bounds, const ShapeStyle& s) {
  const float inside = clamp01(0.5f - d);
  if (inside <= 0.f) return;
  if (s.erase) {
    std::uint8_t& a =
        px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4 +
            3];
    a = static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * (1.f - inside * s.opacity)));
    return;
  }
  if (s.has_fill) {
    Color c = paint_at(s.fill, bounds, p);
    c.a *= s.opacity;
    blend(x, y, c, inside);
  }
  if (s.outline_width > 0.f && s.outline.a > 0.f) {
    // Band between the edge and outline_width pixels inside it.
    const float band = inside * clamp01(0.5f + d + s.outline_width);
    Color c = s.outline;
    c.a *= s.opacity;
    blend(x, y, c, band);
  }
}

void ShapeCanvas::rect(Vec4 r, float radius, const ShapeStyle& s) {
  const Vec2 half(r.z * 0.5f, r.w * 0.5f);
  const Vec2 c(r.x + half.x, r.y + half.y);
  const float rad = std::clamp(radius, 0.f, std::min(half.x, half.y));
  // Deep inside: the rounded rectangle's two crossing bars, shrunk by the margin.
  const float m = deep_margin(s);
  paint(
      r,
      [&](Vec2 p) {
        const Vec2 q = glm::abs(p - c) - (half - Vec2(rad));
        return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - rad;
      },
      s,
      [&](float py) {
        const float dy = std::abs(py - c.y);
        if (dy <= half.y - rad - m) return Vec2(c.x - half.x + m, c.x + half.x - m);
        if (dy <= half.y - m) return Vec2(c.x - half.x + rad + m, c.x + half.x - rad - m);
        return Vec2(1.f, 0.f);
      });
}

void ShapeCanvas::circle(Vec2 centre, float radius, const ShapeStyle& s) {
  const float deep = radius - deep_margin(s);
  paint(
      Vec4(centre.x - radius, centre.y - radius, radius * 2, radius * 2),
      [&](Vec2 p) { return glm::length(p - centre) - radius; }, s,
      [&](float py) {
        const float dy = py - centre.y;
        if (deep <= 0.f || std::abs(dy) >= deep) return Vec2(1.f, 0.f);
        const float hw = std::sqrt(deep * deep - dy * dy);
        return Vec2(centre.x - hw, centre.x + hw);
      });
}

void ShapeCanvas::ring(Vec2 centre, float radius, float width, const ShapeStyle& s) {
  const float mid = radius - width * 0.5f;
  paint(
      Vec4(centre.x - radius, centre.y - radius, radius * 2, radius * 2),
      [&](Vec2 p) { return std::abs(glm::length(p - centre) - mid) - width * 0.5f; }, s);
}

// Row by row: the even-odd crossings of a row say inside or outside for every pixel at once;
// exact distances are needed only near an edge (anti-aliasing and the outline band). Item
// pictures are mostly large polygons, so this keeps an atlas of a few hundred of them fast.
void ShapeCanvas::polygon(std::span<const Vec2> pts, const ShapeStyle& s) {
  if (pts.size() < 3) return;
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec4 bounds(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
  const int x1 = std::min(w_, static_cast<int>(std::ceil(hi.x)) + 1);
  const int y1 = std::min(h_, static_cast<int>(std::ceil(hi.y)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  // Beyond this distance from every edge a pixel is plainly inside or outside.
  const float reach = 1.f + std::max(s.outline_width, 0.f);
  const std::size_t n = pts.size();
  std::vector<float> crossings;
  std::vector<std::size_t> near_edges;
  std::vector<std::uint8_t> near(static_cast<std::size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    crossings.clear();
    near_edges.clear();
    std::fill(near.begin(), near.end(), std::uint8_t{0});
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      if ((a.y > cy) != (b.y > cy)) crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
      if (std::min(a.y, b.y) - reach <= cy && cy <= std::max(a.y, b.y) + reach) {
        near_edges.push_back(i);
        const int from = std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int to = std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1);
        for (int x = from; x < to; ++x) near[static_cast<std::size_t>(x - x0)] = 1;
      }
    }
    std::sort(crossings.begin(), crossings.end());
    std::size_t passed = 0;
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, cy);
      while (passed < crossings.size() && crossings[passed] < p.x) ++passed;
      const bool inside = (passed % 2) == 1;
      if (!near[static_cast<std::size_t>(x - x0)]) {
        if (inside) shade(x, y, p, -reach - 1.f, bounds, s);
        continue;
      }
      float dist = std::numeric_limits<float>::max();
      for (std::size_t i : near_edges) {
        dist = std::min(dist, segment_distance(p, pts[i], pts[i == 0 ? n - 1 : i - 1]));
      }
      shade(x, y, p, inside ? -dist : dist, bounds, s);
    }
  }
}

void ShapeCanvas::line(Vec2 a, Vec2 b, float width, const ShapeStyle& s) {
  const Vec2 pts[2] = {a, b};
  polyline(pts, width, s);
}

void ShapeCanvas::polyline(std::span<const Vec2> pts, float width, const ShapeStyle& s) {
  if (pts.empty()) return;
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float h = width * 0.5f;
  paint(
      Vec4(lo.x - h, lo.y - h, hi.x - lo.x + width, hi.y - lo.y + width),
      [&](Vec2 p) {
        float dist = std::numeric_limits<float>::max();
        if (pts.size() == 1) dist = glm::length(p - pts[0]);
        for (std::size_t i = 1; i < pts.size(); ++i) {
          dist = std::min(dist, segment_distance(p, pts[i - 1], pts[i]));
        }
        return dist - h;
      },
      s);
}

}  // namespace engine
