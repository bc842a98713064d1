// UI text component: cached layout, drawn as glyph quads.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/html_color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {

struct AnchorName {
  std::string_view name;
  TextAnchor value;
};
constexpr AnchorName kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

void read_colour_field(const Fields& f, std::string_view key, Color& out) {
  if (const nlohmann::json* c = f.raw(key); c && c->is_string()) {
    if (auto parsed = parse_html_color(c->get<std::string>()))
      out = *parsed;
    else
      f.malformed(key, "an HTML colour text");
  } else if (c) {
    f.read_colour(key, out);
  }
}

}  // namespace

Text::Text() { set_raycast_target(false); }

void Text::load(const Fields& f) {
  Graphic::load(f);
  f.read("text", text_);
  float size = style_.font_size;
  if (f.read("font_size", size)) set_font_size(size);
  f.read("bold", style_.bold);
  std::string s;
  if (f.read("alignment", s)) {
    bool found = false;
    for (const AnchorName& a : kAnchors) {
      if (a.name == s) {
        style_.alignment = a.value;
        found = true;
      }
    }
    if (!found) f.malformed("alignment", "UpperLeft .. LowerRight");
  }
  if (f.read("horizontal_overflow", s)) {
    if (s == "wrap")
      style_.horizontal = HorizontalOverflow::Wrap;
    else if (s == "overflow")
      style_.horizontal = HorizontalOverflow::Overflow;
    else
      f.malformed("horizontal_overflow", "\"wrap\" or \"overflow\"");
  }
  if (f.read("vertical_overflow", s)) {
    if (s == "truncate")
      style_.vertical = VerticalOverflow::Truncate;
    else if (s == "overflow")
      style_.vertical = VerticalOverflow::Overflow;
    else
      f.malformed("vertical_overflow", "\"truncate\" or \"overflow\"");
  }
  f.read("line_spacing", style_.line_spacing);
  f.read("rich_text", style_.rich_text);
  read_colour_field(f, "outline", outline_);
  f.read("outline_width", outline_width_);
  read_colour_field(f, "shadow", shadow_);
  f.read("shadow_offset", shadow_offset_);
}

void Text::set_text(std::string_view s) {
  if (s != text_) text_.assign(s.data(), s.size());
}

void Text::set_font_size(float s) {
  if (std::isfinite(s)) style_.font_size = std::clamp(s, 0.01f, 1000.f);
}

const TextLayout& Text::layout() {
  const UiRect rect = ui_local_rect(game_object());
  const GlyphAtlas& atlas = GlyphAtlas::instance();
  if (valid_ && built_text_ == text_ && built_style_ == style_ && built_rect_ == rect &&
      built_generation_ == atlas.generation() && built_ppu_ == atlas.pixels_per_unit()) {
    return layout_;
  }
  layout_text(text_, style_, rect, layout_);
  built_text_.assign(text_);
  built_style_ = style_;
  built_rect_ = rect;
  built_generation_ = GlyphAtlas::instance().generation();
  built_ppu_ = atlas.pixels_per_unit();
  valid_ = true;
  ++builds_;
  return layout_;
}

void Text::draw_copy(const UiDrawContext& ctx, const TextLayout& l, Vec2 offset, Color c) const {
  c.a *= color().a * ctx.alpha;
  if (c.a <= 0.f) return;
  for (const GlyphQuad& g : l.glyphs) {
    ctx.quad(UiRect{g.min + offset, g.max + offset}, g.uv, c, l.texture);
  }
}

Vec2 Text::preferred_size() const { return measure_text(text_, style_); }

void Text::draw(const UiDrawContext& ctx) {
  if (text_.empty()) return;
  const Color base = color();
  if (base.a * ctx.alpha <= 0.f) return;
  const TextLayout& l = layout();
  if (shadow_.a > 0.f) draw_copy(ctx, l, shadow_offset_, shadow_);
  if (outline_.a > 0.f && outline_width_ > 0.f) {
    // Eight offset copies make an even rim at small widths.
    const float w = outline_width_, d = w * 0.7071f;
    const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vec2& o : offsets) draw_copy(ctx, l, o, outline_);
  }
  for (const GlyphQuad& g : l.glyphs) {
    Color c = g.own_color ? g.color : base;
    if (g.own_color) c.a *= base.a;
    c.a *= ctx.alpha;
    ctx.quad(UiRect{g.min, g.max}, g.uv, c, l.texture);
  }
  if (ctx.list) ctx.list->glyph_count += l.glyphs.size();
}

}  // namespace engine
