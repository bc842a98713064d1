// Text layout: line breaking, alignment, overflow and rich colour tags, producing glyph quads
// in a rect's local units that the draw list turns into textured quads from the glyph atlas.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class HorizontalOverflow : std::uint8_t { Wrap, Overflow };
enum class VerticalOverflow : std::uint8_t { Truncate, Overflow };

struct TextStyle {
  float font_size = 30.f;  // UI units from descender to ascender
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
  VerticalOverflow vertical = VerticalOverflow::Truncate;
  float line_spacing = 1.f;  // multiple of the font's line height
  // Reads <color=#RRGGBB>..</color>, <color=red>..</color> and <b>..</b> as markup.
  bool rich_text = true;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct GlyphQuad {
  Vec2 min{0.f, 0.f};  // lower-left corner in the rect's local units (y up)
  Vec2 max{0.f, 0.f};
  Vec4 uv{0.f, 0.f, 0.f, 0.f};  // u0, v0 (top-left) .. u1, v1
  // Colour of a <color> span; glyphs outside spans take the text's own colour when drawn.
  Color color;
  bool own_color = false;
};

struct TextLine {
  std::uint32_t first_glyph = 0;  // index into TextLayout::glyphs
  std::uint32_t glyph_count = 0;
  float x = 0.f;         // pen start of the line in the rect's local units
  float width = 0.f;     // advance width in units
  float baseline = 0.f;  // y of the baseline in the rect's local units
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  Vec2 size{0.f, 0.f};     // extent of the laid-out lines (widest line, total height)
  bool truncated = false;  // lines were dropped by VerticalOverflow::Truncate
  UiTextureId texture = kWhiteTexture;
  std::uint64_t atlas_generation = 0;
  void clear();  // keeps capacity
};

// Lays `text` (UTF-8) out inside `rect` at the glyph atlas's current pixel density. Reuses the
// capacity of `out`. Wrapping breaks at spaces, or inside a word longer than the rect;
// "\n" always breaks. With Truncate, lines whose box does not fit the rect's height are
// dropped (the first line always stays).
void layout_text(std::string_view text, const TextStyle& style, const UiRect& rect, TextLayout& out);

// Width and height the text needs on one line per "\n" (no wrapping), in units.
Vec2 measure_text(std::string_view text, const TextStyle& style);

}  // namespace engine
