// UI text component: cached layout, drawn as glyph quads.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/html_color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_table.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {

// Turns authored fields into a string and a style, keeps the finished layout, and emits the quads
// for shadow, outline and glyphs. draw() first takes the current string from the table, then asks
// layout(), which calls layout_text() only when the string, style, rect, atlas or text scale
// differs from the built_ copies. Setters can therefore just store values. Shadow, outline and
// base colour are applied while drawing, so changing them costs no new layout.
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

}  // namespace

Text::Text() { set_raycast_target(false); }

void Text::load(const Fields& f) {
  Graphic::load(f);
  f.read("text", text_);
  // Read after "text", so the authored string is already in place as the fallback when the table
  // lacks the id.
  if (std::string id; f.read("text_id", id)) set_text_id(id);
  f.read("fit", fit_);
  // Goes through set_font_size() so template values get the same finite check and clamp as values
  // set from code.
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
  // With an id left in place, a later refresh could overwrite the literal string.
  text_id_.clear();
  if (s != text_) text_.assign(s.data(), s.size());
}

void Text::set_text_id(std::string_view id) {
  text_id_.assign(id.data(), id.size());
  // Forgets the generation seen for the previous id; otherwise the refresh would return early
  // while the table is unchanged.
  table_generation_ = 0;
  refresh_from_table();
}

void Text::refresh_from_table() {
  if (text_id_.empty()) return;
  const std::uint64_t gen = TextTable::generation();
  if (gen == table_generation_) return;
  // Stored before the lookup, so a missing id is also tried once per table generation and not on
  // every frame.
  table_generation_ = gen;
  // Before the table is loaded (or for an id it lacks) the authored text stays.
  if (const std::string* t = TextTable::find(text_id_)) {
    if (*t != text_) text_.assign(*t);
  } else if (!TextTable::language().empty()) {
    TextTable::get(text_id_);  // logs the missing id once
  }
}

// Judges layout_ as it stands, so it must follow layout_text() with the same rect and style. With
// the slack, a rect 100 wide accepts 100.4 and refuses 100.6.
bool Text::layout_fits(const UiRect& rect, const TextStyle& style) const {
  constexpr float kSlack = 0.5f;
  // layout_.size covers only the lines that were kept, so dropped lines would not show in the
  // height test below.
  if (layout_.truncated) return false;
  if (layout_.size.x > rect.width() + kSlack) return false;
  if (layout_.size.y > rect.height() + kSlack) return false;
  if (style.horizontal == HorizontalOverflow::Wrap) {
    // A word wider than the rect is broken mid-word by the wrap: that reads as an overflow.
    std::size_t b = 0;
    while (b < text_.size()) {
      std::size_t e = text_.find_first_of(" \n", b);
      if (e == std::string::npos) e = text_.size();
      // The same tolerance as the line breaker's, so "fits" agrees with what is drawn.
      if (e > b && measure_text(std::string_view(text_).substr(b, e - b), style).x > rect.width() + 1e-3f)
        return false;
      b = e + 1;
    }
  }
  return true;
}

void Text::set_font_size(float s) {
  // A NaN would pass straight through std::clamp, so non-finite sizes are ignored and the old one
  // stays.
  if (std::isfinite(s)) style_.font_size = std::clamp(s, 0.01f, 1000.f);
}

const TextLayout& Text::layout() {
  refresh_from_table();
  const UiRect rect = ui_local_rect(game_object());
  const GlyphAtlas& atlas = GlyphAtlas::instance();
  const float scale = TextTable::text_scale();
  // The atlas generation counts because the quads hold UVs into it, and pixels per unit because
  // positions were snapped to that pixel grid.
  if (valid_ && built_text_ == text_ && built_style_ == style_ && built_rect_ == rect &&
      built_generation_ == atlas.generation() && built_ppu_ == atlas.pixels_per_unit() &&
      built_scale_ == scale) {
    return layout_;
  }
  TextStyle style = style_;
  // Scaled on a local copy: writing it back to style_ would apply the scale again at every
  // rebuild.
  style.font_size = style_.font_size * scale;
  layout_text(text_, style, rect, layout_);
  fits_ = layout_fits(rect, style);
  const bool bounded = rect.width() > 0.f && rect.height() > 0.f;
  if (!fits_ && fit_ && bounded && !text_.empty()) {
    // Shrink in small steps; the last step (the floor) stays even when it still overflows.
    const float floor = style_.font_size * TextTable::kMinFit;
    const float start = style.font_size;
    for (int step = 1; step <= 8 && !fits_ && start > floor; ++step) {
      style.font_size = start + (floor - start) * static_cast<float>(step) / 8.f;
      layout_text(text_, style, rect, layout_);
      fits_ = layout_fits(rect, style);
    }
  }
  applied_size_ = style.font_size;
  built_scale_ = scale;
  built_text_.assign(text_);
  built_style_ = style_;
  built_rect_ = rect;
  // Read again after the layout, which may itself have changed the generation; an earlier value
  // would make the next call rebuild for nothing.
  built_generation_ = GlyphAtlas::instance().generation();
  built_ppu_ = atlas.pixels_per_unit();
  valid_ = true;
  ++builds_;
  return layout_;
}

void Text::draw_copy(const UiDrawContext& ctx, const TextLayout& l, Vec2 offset, Color c) const {
  // Copies fade with the text: a shadow alpha of 0.5, text alpha 0.5 and context alpha 0.8 give
  // 0.2. Rich-text colours are ignored here.
  c.a *= color().a * ctx.alpha;
  if (c.a <= 0.f) return;
  for (const GlyphQuad& g : l.glyphs) {
    ctx.quad(UiRect{g.min + offset, g.max + offset}, g.uv, c, l.texture);
  }
}

Vec2 Text::preferred_size() const {
  TextStyle style = style_;
  style.font_size *= TextTable::text_scale();
  return measure_text(text_, style);
}

void Text::draw(const UiDrawContext& ctx) {
  refresh_from_table();
  if (text_.empty()) return;
  const Color base = color();
  // Leaves before layout(), so an invisible text builds nothing.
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
    // A markup colour replaces the base colour but still takes its alpha, so the whole text fades
    // together.
    if (g.own_color) c.a *= base.a;
    c.a *= ctx.alpha;
    ctx.quad(UiRect{g.min, g.max}, g.uv, c, l.texture);
  }
  // Counts each glyph once, without its shadow and outline copies.
  if (ctx.list) ctx.list->glyph_count += l.glyphs.size();
}

}  // namespace engine
