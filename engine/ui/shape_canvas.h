// CPU drawing of anti-aliased vector shapes into an RGBA picture (sprite atlases, generated
// pictures). Coordinates are pixels, x right, y down from the top-left; a pixel's centre is at
// (x + 0.5, y + 0.5). Colours blend over what is there (straight alpha).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Solid colour or a two-stop gradient over the shape's bounding box.
struct ShapePaint {
  enum class Kind : std::uint8_t { Solid, Vertical, Horizontal, Radial };
  Kind kind = Kind::Solid;
  Color from;  // the solid colour; top / left / centre of gradients
  Color to;    // bottom / right / edge
  static ShapePaint solid(const Color& c) { return ShapePaint{Kind::Solid, c, c}; }
};

struct ShapeStyle {
  ShapePaint fill = ShapePaint::solid(Color{1.f, 1.f, 1.f, 1.f});
  bool has_fill = true;
  Color outline{0.f, 0.f, 0.f, 0.f};
  float outline_width = 0.f;  // drawn centred inside the shape's edge
  float opacity = 1.f;
  bool erase = false;  // cuts the shape out of what is there (holes, notches) instead of painting
};

class ShapeCanvas {
 public:
  ShapeCanvas(int width, int height);  // transparent
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<std::uint8_t>& rgba() const { return px_; }
  Color pixel(int x, int y) const;

  void rect(Vec4 xywh, float radius, const ShapeStyle& s);
  void circle(Vec2 centre, float radius, const ShapeStyle& s);
  void ring(Vec2 centre, float radius, float width, const ShapeStyle& s);
  void polygon(std::span<const Vec2> points, const ShapeStyle& s);
  void line(Vec2 a, Vec2 b, float width, const ShapeStyle& s);
  void polyline(std::span<const Vec2> points, float width, const ShapeStyle& s);

 private:
  // Signed distance (negative inside) to the shape at a point, plus its bounding box.
  template <class Sdf>
  void paint(Vec4 bounds, const Sdf& sdf, const ShapeStyle& s);
  template <class Sdf, class Core>
  void paint(Vec4 bounds, const Sdf& sdf, const ShapeStyle& s, const Core& core);
  // Colours one pixel whose centre p lies at signed distance d from the shape's edge.
  void shade(int x, int y, Vec2 p, float d, Vec4 bounds, const ShapeStyle& s);
  void blend(int x, int y, const Color& c, float coverage);

  int w_, h_;
  std::vector<std::uint8_t> px_;
};

}  // namespace engine
