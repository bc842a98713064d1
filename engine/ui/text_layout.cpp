// Line breaking, alignment and glyph quads of UI texts.
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/html_color.h"

namespace engine {
namespace {

// Turns a string into positioned glyph quads in three passes: decode() strips markup and looks up
// glyphs and advances, break_lines() cuts the characters into ranges, and layout_once() places the
// ranges in the rect and fetches atlas slots. measure_text() needs only the first two passes. Both
// entry points share one static Scratch that decode() refills, so its contents hold only until the
// next layout or measurement, and calls must not overlap. Lengths are in UI units with y up;
// pixels matter only for glyph rasterising and snapping.
struct Char {
  std::uint32_t cp;
  // Index in the face of this char's style; stays 0 for a newline or when there is no face.
  int glyph;
  FontStyle style;
  bool has_color;
  Color color;
  float advance;  // units, kerning with the previous char of the same line included later
};

// Indexes count Chars, not bytes of the text, since markup and carriage returns produce no Char.
// An empty line has begin equal to end.
struct LineRange {
  std::size_t begin, end;  // chars [begin, end)
  float width;
};

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD, one byte at a time.
std::uint32_t next_codepoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // Checks the bounds too, so a sequence cut off by the end of the string falls through to the
  // one-byte case.
  auto cont = [&](std::size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto at = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
  };
  if (b0 < 0x80) {
    i += 1;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    // For example, bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    const std::uint32_t cp = ((b0 & 0x1Fu) << 6) | at(1);
    i += 2;
    // Refuses overlong forms: C1 81 would decode to 0x41, which belongs in one byte.
    return cp >= 0x80 ? cp : 0xFFFD;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
    i += 3;
    return cp >= 0x800 ? cp : 0xFFFD;
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const std::uint32_t cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    i += 4;
    return cp >= 0x10000 && cp <= 0x10FFFF ? cp : 0xFFFD;
  }
  i += 1;
  return 0xFFFD;
}

// Scratch of the last layout: reused so laying out again does not allocate once warm.
struct Scratch {
  std::vector<Char> chars;
  std::vector<LineRange> lines;
  std::vector<Color> colors;
  std::vector<bool> bolds;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Reads a markup tag at text[i] ('<'); returns its length when it is one we know.
std::size_t read_tag(std::string_view text, std::size_t i, Scratch& sc) {
  const std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  if (tag == "b") {
    sc.bolds.push_back(true);
  } else if (tag == "/b") {
    // A closing tag with nothing open is still swallowed, not shown.
    if (sc.bolds.empty()) return close - i + 1;
    sc.bolds.pop_back();
  } else if (tag.starts_with("color=")) {
    std::string_view value = tag.substr(6);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    auto c = parse_html_color(value);
    if (!c) return 0;  // not a colour: show the tag as typed
    sc.colors.push_back(*c);
  } else if (tag == "/color") {
    if (!sc.colors.empty()) sc.colors.pop_back();
  } else {
    return 0;
  }
  return close - i + 1;
}

// Unknown tags fall through to next_codepoint(), so their '<' becomes a normal character and the
// rest follows as typed.
void decode(std::string_view text, const TextStyle& style, Scratch& sc) {
  sc.chars.clear();
  sc.colors.clear();
  sc.bolds.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (style.rich_text && text[i] == '<') {
      if (const std::size_t n = read_tag(text, i, sc)) {
        i += n;
        continue;
      }
    }
    const std::uint32_t cp = next_codepoint(text, i);
    // Dropped so that a CR LF pair makes one line break.
    if (cp == '\r') continue;
    Char c{};
    c.cp = cp;
    // Markup can only add bold; closing a tag does not undo a bold style.
    c.style = (style.bold || !sc.bolds.empty()) ? FontStyle::Bold : FontStyle::Regular;
    c.has_color = !sc.colors.empty();
    if (c.has_color) c.color = sc.colors.back();
    FontFace* face = Fonts::face(c.style);
    if (face && cp != '\n') {
      c.glyph = face->glyph_index(cp == '\t' ? ' ' : cp);
      // A tab is a space glyph with four times the advance: at 0.25 per unit of size and size 20,
      // a space takes 5 units and a tab 20.
      c.advance = face->advance(c.glyph) * style.font_size * (cp == '\t' ? 4.f : 1.f);
    }
    sc.chars.push_back(c);
  }
}

float kern(const Char& a, const Char& b, float size) {
  // Kerning pairs belong to one face, so a change between regular and bold gets none.
  if (a.style != b.style || a.cp == '\n' || b.cp == '\n') return 0.f;
  FontFace* face = Fonts::face(a.style);
  return face ? face->kerning(a.glyph, b.glyph) * size : 0.f;
}

bool is_space(std::uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Width of chars [b, e) without trailing spaces.
float span_width(const std::vector<Char>& chars, std::size_t b, std::size_t e, float size) {
  while (e > b && is_space(chars[e - 1].cp)) --e;
  float w = 0.f;
  for (std::size_t i = b; i < e; ++i) {
    if (i > b) w += kern(chars[i - 1], chars[i], size);
    w += chars[i].advance;
  }
  return w;
}

// Greedy breaking, where x is the width of chars [start, i). With 10-unit chars, no kerning and a
// width of 50, "abc defg" overflows at 'e' (50 + 10): the line ends at the space, and x restarts
// at 20 for "de".
void break_lines(Scratch& sc, const TextStyle& style, float max_width) {
  sc.lines.clear();
  const auto& ch = sc.chars;
  const bool wrap = style.horizontal == HorizontalOverflow::Wrap;
  std::size_t start = 0;
  float x = 0.f;
  std::size_t last_space = SIZE_MAX;  // index of a space where the line may end
  for (std::size_t i = 0; i < ch.size(); ++i) {
    if (ch[i].cp == '\n') {
      sc.lines.push_back({start, i, span_width(ch, start, i, style.font_size)});
      start = i + 1;
      x = 0.f;
      last_space = SIZE_MAX;
      continue;
    }
    const float step = (i > start ? kern(ch[i - 1], ch[i], style.font_size) : 0.f) + ch[i].advance;
    // Requiring i > start gives every wrapped line at least one character, even in a rect narrower
    // than a glyph. Spaces never cause a break; they may hang past the edge, as span_width()
    // leaves trailing ones out.
    if (wrap && !is_space(ch[i].cp) && i > start && x + step > max_width + 1e-3f) {
      std::size_t end = i;
      std::size_t next = i;
      // Without a usable space the word is cut before char i. A space at the very start does not
      // count, as breaking there would give an empty line.
      if (last_space != SIZE_MAX && last_space > start) {
        end = last_space;
        next = last_space + 1;
        while (next < ch.size() && is_space(ch[next].cp)) ++next;
      }
      sc.lines.push_back({start, end, span_width(ch, start, end, style.font_size)});
      start = next;
      last_space = SIZE_MAX;
      x = 0.f;
      // Char i is not visited again, so x must take in everything moved to the new line, including
      // i.
      for (std::size_t k = start; k <= i && k < ch.size(); ++k) {
        x += (k > start ? kern(ch[k - 1], ch[k], style.font_size) : 0.f) + ch[k].advance;
      }
      continue;
    }
    if (is_space(ch[i].cp)) last_space = i;
    x += step;
  }
  // Added unconditionally, so there is at least one line even for empty text, and the n - 1 in
  // layout_once() cannot wrap below zero.
  sc.lines.push_back({start, ch.size(), span_width(ch, start, ch.size(), style.font_size)});
}

void layout_once(std::string_view text, const TextStyle& style, const UiRect& rect, TextLayout& out) {
  out.clear();
  Scratch& sc = scratch();
  decode(text, style, sc);
  break_lines(sc, style, rect.width());

  FontFace* regular = Fonts::face(FontStyle::Regular);
  // One face sets the metrics for all lines, so a bold run inside regular text does not change the
  // spacing.
  FontFace* primary = Fonts::face(style.bold ? FontStyle::Bold : FontStyle::Regular);
  if (!primary) primary = regular;
  const float size = style.font_size;
  const float ascent = primary ? primary->ascent() * size : 0.8f * size;
  const float descent = primary ? primary->descent() * size : -0.2f * size;
  const float line_h = (primary ? primary->line_height() : 1.f) * size * style.line_spacing;
  // Descent is negative below the baseline, so subtracting it adds height. Total height is n - 1
  // line steps plus one box: three lines with a step of 24 and a box of 22 take 70.
  const float box_h = ascent - descent;

  std::size_t n = sc.lines.size();
  // Drops lines from the end until the rest fits, but keeps the first one however low the rect is.
  if (style.vertical == VerticalOverflow::Truncate) {
    while (n > 1 && static_cast<float>(n - 1) * line_h + box_h > rect.height() + 1e-3f) --n;
    out.truncated = n < sc.lines.size();
  }
  const float total_h = static_cast<float>(n - 1) * line_h + box_h;

  // Rests on TextAnchor counting row by row, three to a row: 5 gives row 1 and column 2.
  const int row = static_cast<int>(style.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const int col = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + total_h * 0.5f;
  if (row == 2) top = rect.min.y + total_h;

  GlyphAtlas& atlas = GlyphAtlas::instance();
  const float ppu = atlas.pixels_per_unit();
  const int px = std::max(1, static_cast<int>(std::lround(size * ppu)));
  // Undoes the rounding of px. Size 15 at 1.5 pixels per unit is rasterised at 23, not 22.5, and
  // 15 / 23 brings the glyph back to its exact size.
  const float units_per_px = size > 0.f ? size / static_cast<float>(px) : 0.f;
  // At 2 pixels per unit, 10.3 becomes 10.5, the nearest whole pixel.
  auto snap = [&](float v) { return ppu > 0.f ? std::round(v * ppu) / ppu : v; };

  float widest = 0.f;
  for (std::size_t li = 0; li < n; ++li) {
    const LineRange& lr = sc.lines[li];
    TextLine line;
    line.first_glyph = static_cast<std::uint32_t>(out.glyphs.size());
    line.width = lr.width;
    line.baseline = snap(top - ascent - static_cast<float>(li) * line_h);
    widest = std::max(widest, lr.width);
    float x = rect.min.x;
    if (col == 1) x = rect.center().x - lr.width * 0.5f;
    // The width excludes trailing spaces, so the last visible character meets the right edge.
    if (col == 2) x = rect.max.x - lr.width;
    line.x = x;
    for (std::size_t i = lr.begin; i < lr.end; ++i) {
      const Char& c = sc.chars[i];
      if (i > lr.begin) x += kern(sc.chars[i - 1], c, size);
      if (!is_space(c.cp)) {
        if (const GlyphSlot* g = atlas.glyph(c.style, px, c.glyph); g && g->visible) {
          GlyphQuad q;
          // Only the quad is snapped; x keeps its exact value, so rounding errors do not add up
          // along the line.
          const float gx = snap(x);
          q.min = Vec2(gx + g->box_min.x * units_per_px, line.baseline + g->box_min.y * units_per_px);
          q.max = Vec2(gx + g->box_max.x * units_per_px, line.baseline + g->box_max.y * units_per_px);
          q.uv = g->uv;
          q.own_color = c.has_color;
          q.color = c.color;
          out.glyphs.push_back(q);
        }
      }
      x += c.advance;
    }
    // Can be less than the number of characters, as spaces and glyphs without a visible slot get
    // no quad.
    line.glyph_count = static_cast<std::uint32_t>(out.glyphs.size()) - line.first_glyph;
    out.lines.push_back(line);
  }
  out.size = Vec2(widest, total_h);
  out.texture = atlas.texture();
  out.atlas_generation = atlas.generation();
}

}  // namespace

// Clearing the vectors keeps their capacity for the next layout. The texture and atlas generation
// are left alone, as layout_once() sets them at its end.
void TextLayout::clear() {
  glyphs.clear();
  lines.clear();
  size = Vec2(0.f);
  truncated = false;
}

void layout_text(std::string_view text, const TextStyle& style, const UiRect& rect, TextLayout& out) {
  GlyphAtlas& atlas = GlyphAtlas::instance();
  const std::uint64_t before = atlas.generation();
  layout_once(text, style, rect, out);
  // The atlas was cleared while glyphs went in: the earlier UVs are stale, lay out again.
  if (atlas.generation() != before) layout_once(text, style, rect, out);
}

Vec2 measure_text(std::string_view text, const TextStyle& style) {
  TextStyle one = style;
  // Overflow makes break_lines() ignore its width, so the 0 passed below has no effect and only
  // newlines split the text.
  one.horizontal = HorizontalOverflow::Overflow;
  Scratch& sc = scratch();
  decode(text, one, sc);
  break_lines(sc, one, 0.f);
  FontFace* face = Fonts::face(style.bold ? FontStyle::Bold : FontStyle::Regular);
  const float size = style.font_size;
  const float line_h = (face ? face->line_height() : 1.f) * size * style.line_spacing;
  const float box_h = face ? (face->ascent() - face->descent()) * size : size;
  float widest = 0.f;
  for (const LineRange& l : sc.lines) widest = std::max(widest, l.width);
  // Empty text still measures one line high, with zero width.
  return Vec2(widest, static_cast<float>(sc.lines.size() - 1) * line_h + box_h);
}

}  // namespace engine
