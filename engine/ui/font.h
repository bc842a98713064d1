// Font faces (DejaVu Sans regular and bold through stb_truetype) and the shared glyph atlas.
// Faces are read from the content root's "fonts/" folder first (the web build ships subset
// fonts there), then from the system font folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_texture.h"

namespace engine {

enum class FontStyle : std::uint8_t { Regular = 0, Bold = 1 };

// Metrics scale with the font size: a size of S gives ascent - descent == S.
class FontFace {
 public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False (with an error log line) when the data is not a TrueType font.
  bool load(std::vector<unsigned char> ttf, std::string source);
  bool loaded() const;
  const std::string& source() const { return source_; }

  // All in units of the font size (multiply by the size).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float line_gap() const { return line_gap_; }
  float line_height() const { return ascent_ - descent_ + line_gap_; }
  int glyph_index(std::uint32_t codepoint) const;
  float advance(int glyph) const;
  float kerning(int glyph_a, int glyph_b) const;

  // Renders one glyph at `pixel_height` (font size in pixels) as 8-bit coverage.
  // Box is relative to the pen on the baseline, x right, y down (stb's convention).
  struct Bitmap {
    int width = 0, height = 0, x0 = 0, y0 = 0;
  };
  Bitmap glyph_box(int glyph, float pixel_height) const;
  void render_glyph(int glyph, float pixel_height, unsigned char* out, int width, int height,
                    int stride) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string source_;
  float ascent_ = 0.8f, descent_ = -0.2f, line_gap_ = 0.f;
};

struct GlyphSlot {
  Vec4 uv{0.f, 0.f, 0.f, 0.f};  // u0, v0 (top-left) .. u1, v1
  // Box in raster pixels relative to the pen on the baseline, y up: min (left, bottom).
  Vec2 box_min{0.f, 0.f};
  Vec2 box_max{0.f, 0.f};
  bool visible = false;  // false for spaces and glyphs without pixels
};

// Glyph bitmaps by (style, raster pixel size, glyph) in one RGBA texture (white, coverage in
// alpha). When full it is cleared and its generation bumps; texts lay themselves out again.
class GlyphAtlas {
 public:
  static GlyphAtlas& instance();

  // Nullptr only when the face is missing.
  const GlyphSlot* glyph(FontStyle style, int pixel_size, int glyph_index);
  UiTextureId texture();
  std::uint64_t generation() const { return generation_; }
  int width() const { return size_; }

  // Pixels per UI unit at which text is rasterised (screen scale x device pixel ratio). After a
  // change texts lay out again with glyphs rasterised at the new density (crisp after a
  // resize or a move to another screen).
  void set_pixels_per_unit(float ppu);
  float pixels_per_unit() const { return ppu_; }
  void clear();

 private:
  GlyphAtlas() = default;
  bool pack(int w, int h, int& x, int& y);
  void ensure_texture();

  UiTextureId texture_ = 0;
  bool has_texture_ = false;
  int size_ = 1024;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
  std::uint64_t generation_ = 1;
  float ppu_ = 1.f;
  std::unordered_map<std::uint64_t, GlyphSlot> map_;
  std::vector<unsigned char> scratch_;
};

class Fonts {
 public:
  // The face of a style, loaded on first use; nullptr (logged once) when no font file exists.
  static FontFace* face(FontStyle style);
  static void reset();  // tests
};

}  // namespace engine
