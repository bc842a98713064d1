// Image drawing: simple, 9-sliced, filled (horizontal, vertical, radial) and rounded rects.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {

// Turns an image's sprite, type and fill settings into textured quads. Image::load fills the
// settings from template fields; draw multiplies the colours, picks the texture and hands the rect
// to a plain quad, nine_slice or radial_fill. Rects have y up while v grows downwards, so each
// path pairs a rect's top with the smaller v.
Color modulate(const Color& c, const Color& tint, float alpha) {
  return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// UV of a local point, linear over the rect.
Vec2 uv_at(const UiRect& r, const Vec4& uv, Vec2 p) {
  // The y term is measured from the top to match v. The floor on width and height avoids a
  // division by zero. A point a quarter of the way across, with u from 0.2 to 0.6, gets 0.3.
  const Vec2 t((p.x - r.min.x) / std::max(r.width(), 1e-6f), (r.max.y - p.y) / std::max(r.height(), 1e-6f));
  return Vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
}

// Nine quads; `border` (l, b, r, t) in local units, `uvb` the same borders in uv.
void nine_slice(const UiDrawContext& ctx, const UiRect& r, const Vec4& uv, Vec4 border, const Vec4& uvb,
                const Color& c, UiTextureId tex) {
  // Borders wider than the rect shrink together.
  const float sx =
      border.x + border.z > r.width() && border.x + border.z > 0.f ? r.width() / (border.x + border.z) : 1.f;
  // Each axis shrinks on its own. Borders of 30 + 30 in a height of 30 scale by 0.5 to 15 each,
  // and the middle row vanishes. The uv borders are not scaled, so corners are squeezed rather
  // than cropped.
  const float sy = border.y + border.w > r.height() && border.y + border.w > 0.f
                       ? r.height() / (border.y + border.w)
                       : 1.f;
  border.x *= sx;
  border.z *= sx;
  border.y *= sy;
  border.w *= sy;
  const float xs[4] = {r.min.x, r.min.x + border.x, r.max.x - border.z, r.max.x};
  // Listed from the top so that index j matches vs, where the top border (w) also comes first.
  const float ys[4] = {r.max.y, r.max.y - border.w, r.min.y + border.y, r.min.y};  // top down
  const float us[4] = {uv.x, uv.x + uvb.x, uv.z - uvb.z, uv.z};
  const float vs[4] = {uv.y, uv.y + uvb.w, uv.w - uvb.y, uv.w};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips rows and columns that the borders or a zero border left empty.
      if (xs[i + 1] - xs[i] <= 0.f || ys[j] - ys[j + 1] <= 0.f) continue;
      ctx.quad(UiRect{Vec2(xs[i], ys[j + 1]), Vec2(xs[i + 1], ys[j])},
               Vec4(us[i], vs[j], us[i + 1], vs[j + 1]), c, tex);
    }
  }
}

void radial_fill(const UiDrawContext& ctx, const UiRect& r, const Vec4& uv, float amount, int origin,
                 bool clockwise, const Color& c, UiTextureId tex) {
  // Axes in clockwise order on screen (y up): top, right, bottom, left.
  static const Vec2 kAxes[4] = {Vec2(0, 1), Vec2(1, 0), Vec2(0, -1), Vec2(-1, 0)};
  const Vec2 centre = r.center();
  const Vec2 half = r.size() * 0.5f;
  // Scales a unit axis to the rect's half size, so the sweep runs in stretched space and an amount
  // of 0.25 covers exactly one quadrant of any rect.
  auto extent = [&](Vec2 axis) { return Vec2(axis.x * half.x, axis.y * half.y); };
  const float sweep = amount * 4.f;  // in quadrants
  for (int q = 0; q < 4; ++q) {
    // Share of quadrant q that is covered. An amount of 0.3 sweeps 1.2 quadrants: the first is
    // full, the second gets 0.2 and the loop stops at the third.
    const float f = std::clamp(sweep - static_cast<float>(q), 0.f, 1.f);
    if (f <= 0.f) break;
    // The double modulo brings negative origins into 0..3; -1 becomes 3, the left.
    const int o = ((origin % 4) + 4) % 4;
    // The quadrant runs from axis i0 to axis i1. From origin 1 (right) the first one ends at the
    // bottom when clockwise and at the top otherwise. Adding 8 keeps the left operand of %
    // positive.
    const int i0 = clockwise ? (o + q) % 4 : (o - q + 8) % 4;
    const int i1 = clockwise ? (o + q + 1) % 4 : (o - q - 1 + 8) % 4;
    const Vec2 e0 = extent(kAxes[i0]), e1 = extent(kAxes[i1]);
    auto at = [&](float u, float v) { return centre + e0 * u + e1 * v; };
    const float theta = f * 1.5707964f;
    Vec2 pts[4];
    if (f >= 1.f) {
      pts[0] = at(0, 0);
      pts[1] = at(1, 0);
      pts[2] = at(1, 1);
      pts[3] = at(0, 1);
    } else if (theta <= 0.7853982f) {
      // Up to 45 degrees the edge ray leaves through the side at u = 1, so the shape is a triangle
      // and the last point is repeated to make a quad.
      pts[0] = at(0, 0);
      pts[1] = at(1, 0);
      pts[2] = at(1, std::tan(theta));
      pts[3] = pts[2];
    } else {
      pts[0] = at(0, 0);
      pts[1] = at(1, 0);
      pts[2] = at(1, 1);
      // Past 45 degrees the ray leaves through the side at v = 1; the corner is included and the
      // last point slides from it towards the axis.
      pts[3] = at(1.f / std::tan(theta), 1);
    }
    const Vec2 uvs[4] = {uv_at(r, uv, pts[0]), uv_at(r, uv, pts[1]), uv_at(r, uv, pts[2]),
                         uv_at(r, uv, pts[3])};
    ctx.quad(pts, uvs, c, tex);
  }
}

}  // namespace

void Image::load(const Fields& f) {
  Graphic::load(f);
  if (const TemplateValue s = f.value("sprite")) {
    std::string_view atlas, name;
    if (s.is_string()) {
      const std::string_view v = s.get_string();
      const auto slash = v.rfind('/');
      // Splits at the last slash, so "Atlas/Common/button" gives atlas "Common" and name "button".
      // Text without a slash leaves both empty and is reported as malformed.
      if (slash != std::string_view::npos) {
        atlas = v.substr(0, slash);
        name = v.substr(slash + 1);
        if (atlas.starts_with("Atlas/")) atlas = atlas.substr(6);
      }
    } else if (s.is_object()) {
      atlas = s.find("atlas").get_string();
      name = s.find("name").get_string();
    }
    if (atlas.empty() || name.empty()) {
      f.malformed("sprite", "\"Atlas/Name\" or {\"atlas\": ..., \"name\": ...}");
    } else if (!set_sprite(atlas, name)) {
      f.error(fmt::format("sprite {}/{} not found", atlas, name));
    }
  }
  std::string t;
  if (f.read("image_type", t)) {
    if (t == "simple")
      type_ = ImageType::Simple;
    else if (t == "sliced")
      type_ = ImageType::Sliced;
    else if (t == "filled")
      type_ = ImageType::Filled;
    else
      f.malformed("image_type", "\"simple\", \"sliced\" or \"filled\"");
  }
  if (f.read("fill_method", t)) {
    if (t == "horizontal")
      fill_method_ = FillMethod::Horizontal;
    else if (t == "vertical")
      fill_method_ = FillMethod::Vertical;
    else if (t == "radial" || t == "radial360")
      fill_method_ = FillMethod::Radial360;
    else
      f.malformed("fill_method", "\"horizontal\", \"vertical\" or \"radial\"");
  }
  float v = fill_amount_;
  // The setter clamps the value, which a direct read into the field would skip.
  if (f.read("fill_amount", v)) set_fill_amount(v);
  f.read("fill_origin", fill_origin_);
  f.read("fill_clockwise", fill_clockwise_);
  if (f.read("corner_radius", v)) set_corner_radius(v);
  f.read("preserve_aspect", preserve_aspect_);
}

bool Image::set_sprite(std::string_view atlas, std::string_view name) {
  // A failed lookup also drops the previous sprite, so the image then draws as a plain coloured
  // shape.
  sprite_ = Sprites::get(atlas, name);
  return sprite_ != nullptr;
}

void Image::set_native_size() {
  if (!sprite_) return;
  // One pixel of the sprite becomes one unit of size; without a RectTransform nothing happens.
  if (RectTransform* rt = get_component<RectTransform>()) rt->set_size(sprite_->pixel_size);
}

void Image::set_fill_amount(float v) {
  if (std::isfinite(v)) fill_amount_ = std::clamp(v, 0.f, 1.f);
}

void Image::draw(const UiDrawContext& ctx) {
  const Color c = modulate(color(), ctx.tint, ctx.alpha);
  // Fully transparent images emit no quads.
  if (c.a <= 0.f) return;
  UiRect r = ctx.rect;
  if (r.empty()) return;

  // Comes before the type switch, so a rounded image without a sprite ignores its type and fill
  // settings.
  if (!sprite_ && corner_radius_ > 0.f) {
    const Sprite& m = Sprites::rounded_mask();
    // Capped at half the shorter side: a radius of 16 on a 100 x 20 rect becomes 10, which gives
    // round ends.
    const float rad = std::min(corner_radius_, std::min(r.width(), r.height()) * 0.5f);
    const float ub = Sprites::kRoundedMaskRadius / m.pixel_size.x;
    nine_slice(ctx, r, m.uv, Vec4(rad), Vec4(ub), c, m.texture);
    return;
  }
  // Without a sprite the white texel stands in: a solid rectangle, or a solid filled bar.
  if (sprite_) Sprites::ready(*sprite_);
  const Vec4 uv = sprite_ ? sprite_->uv : Vec4(0, 0, 1, 1);
  const UiTextureId tex = sprite_ ? sprite_->texture : kWhiteTexture;

  // Fits the sprite inside the rect, centred. A 200 x 100 sprite in a 100 x 100 rect has aspect 2
  // and is drawn 100 x 50. Sliced images are left out since they are meant to stretch.
  if (preserve_aspect_ && sprite_ && type_ != ImageType::Sliced && sprite_->pixel_size.y > 0.f) {
    const float aspect = sprite_->pixel_size.x / sprite_->pixel_size.y;
    const Vec2 c0 = r.center();
    Vec2 size = r.size();
    if (size.x / std::max(size.y, 1e-6f) > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    r = UiRect{c0 - size * 0.5f, c0 + size * 0.5f};
  }

  switch (type_) {
    case ImageType::Simple:
      ctx.quad(r, uv, c, tex);
      return;
    case ImageType::Sliced:
      if (sprite_ && sprite_->has_border()) {
        const Vec2 px = sprite_->pixel_size;
        const Vec2 uvs(uv.z - uv.x, uv.w - uv.y);
        const Vec4 b = sprite_->border;
        // Border pixels serve directly as local units. For uv they are taken as a share of the
        // sprite and scaled by its uv span: 16 of 64 pixels with a span of 0.125 gives 0.03125.
        nine_slice(ctx, r, uv, b,
                   Vec4(b.x / px.x * uvs.x, b.y / px.y * uvs.y, b.z / px.x * uvs.x, b.w / px.y * uvs.y), c,
                   tex);
      } else {
        ctx.quad(r, uv, c, tex);
      }
      return;
    case ImageType::Filled: {
      const float a = fill_amount_;
      if (a <= 0.f) return;
      if (fill_method_ == FillMethod::Radial360) {
        radial_fill(ctx, r, uv, a, fill_origin_, fill_clockwise_, c, tex);
        return;
      }
      UiRect fr = r;
      Vec4 fuv = uv;
      if (fill_method_ == FillMethod::Horizontal) {
        // Rect and uv are cut by the same share, so the picture is cropped instead of squeezed:
        // 0.25 of a 200 wide bar shows 50 units and a quarter of the uv span.
        const float w = r.width() * a, du = (uv.z - uv.x) * a;
        // Origin 1 keeps the right edge fixed; other values fill from the left.
        if (fill_origin_ == 1) {
          fr.min.x = r.max.x - w;
          fuv.x = uv.z - du;
        } else {
          fr.max.x = r.min.x + w;
          fuv.z = uv.x + du;
        }
      } else {
        const float h = r.height() * a, dv = (uv.w - uv.y) * a;
        if (fill_origin_ == 1) {  // from the top
          fr.min.y = r.max.y - h;
          fuv.w = uv.y + dv;
        } else {
          fr.max.y = r.min.y + h;
          // Filling from the bottom keeps the larger v and moves the top one down, because v grows
          // downwards.
          fuv.y = uv.w - dv;
        }
      }
      ctx.quad(fr, fuv, c, tex);
      return;
    }
  }
}

}  // namespace engine
