// DejaVu Sans faces through stb_truetype and the glyph atlas they rasterise into.
#include "engine/ui/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"

namespace engine {

// Turns TrueType data into glyph metrics and coverage bitmaps and packs those into one shared
// texture. Fonts::face loads a face on first use; GlyphAtlas::glyph asks it for a pixel box,
// reserves room with pack, rasterises into a scratch buffer and copies the coverage into the
// texture's alpha. Faces and atlas are process-wide statics, and nothing here takes a lock.
// Clearing the atlas invalidates every slot handed out before, which callers detect through the
// generation counter.
struct FontFace::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged for as long as
  // info is in use.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unit_scale = 0.f;  // font units -> font size 1
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

bool FontFace::load(std::vector<unsigned char> ttf, std::string source) {
  impl_->data = std::move(ttf);
  source_ = std::move(source);
  const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (impl_->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
    Log::error(fmt::format("Font {} is not a TrueType font", source_));
    // A failed load leaves the face in the unloaded state, and load can be called again with other
    // data.
    impl_->data.clear();
    impl_->unit_scale = 0.f;
    return false;
  }
  // Scale for a height of 1, so metrics come out per unit of font size. With ascent 1500 and
  // descent -500 the scale is 1/2000, giving 0.75 and -0.25.
  impl_->unit_scale = stbtt_ScaleForPixelHeight(&impl_->info, 1.f);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = static_cast<float>(a) * impl_->unit_scale;
  descent_ = static_cast<float>(d) * impl_->unit_scale;
  line_gap_ = static_cast<float>(g) * impl_->unit_scale;
  return true;
}

// A positive scale doubles as the loaded flag; the metric calls return zeros without it.
bool FontFace::loaded() const { return impl_->unit_scale > 0.f; }

int FontFace::glyph_index(std::uint32_t codepoint) const {
  if (!loaded()) return 0;
  // Gives 0, the font's missing-glyph index, for a codepoint the font does not map.
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float FontFace::advance(int glyph) const {
  if (!loaded()) return 0.f;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
  return static_cast<float>(adv) * impl_->unit_scale;
}

float FontFace::kerning(int a, int b) const {
  if (!loaded()) return 0.f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a, b)) * impl_->unit_scale;
}

FontFace::Bitmap FontFace::glyph_box(int glyph, float pixel_height) const {
  Bitmap b;
  if (!loaded()) return b;
  // Must be the same scale as in render_glyph, or the bitmap would not fit the box measured here.
  const float s = stbtt_ScaleForPixelHeight(&impl_->info, pixel_height);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  b.x0 = x0;
  b.y0 = y0;
  b.width = std::max(0, x1 - x0);
  b.height = std::max(0, y1 - y0);
  return b;
}

void FontFace::render_glyph(int glyph, float pixel_height, unsigned char* out, int width, int height,
                            int stride) const {
  if (!loaded()) return;
  const float s = stbtt_ScaleForPixelHeight(&impl_->info, pixel_height);
  stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, s, s, glyph);
}

// ---- glyph atlas --------------------------------------------------------------------------

namespace {

// White everywhere, coverage 0: texts tint by vertex colour. Filled by doubling copies, since a
// texel at a time is most of the cost of a 4 MB atlas in the browser.
void fill_clear_white(std::vector<std::uint8_t>& rgba) {
  const std::size_t n = rgba.size();
  if (n < 4) return;
  const std::uint8_t texel[4] = {255, 255, 255, 0};
  std::memcpy(rgba.data(), texel, 4);
  // Each pass copies the filled part behind itself: 4, 8, 16 bytes and so on, about 20 copies for
  // 4 MB. The min trims the last copy to the buffer's end.
  for (std::size_t done = 4; done < n;) {
    const std::size_t k = std::min(done, n - done);
    std::memcpy(rgba.data() + done, rgba.data(), k);
    done += k;
  }
}

}  // namespace

GlyphAtlas& GlyphAtlas::instance() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::ensure_texture() {
  if (has_texture_) return;
  texture_ = UiTextures::create("font", size_, size_);
  has_texture_ = true;
  fill_clear_white(UiTextures::get(texture_)->rgba);
}

UiTextureId GlyphAtlas::texture() {
  ensure_texture();
  return texture_;
}

void GlyphAtlas::clear() {
  map_.clear();
  shelf_x_ = 1;
  shelf_y_ = 1;
  shelf_h_ = 0;
  // Bumped even without a texture, since slots from before the clear are gone either way.
  ++generation_;
  if (has_texture_) {
    UiTexture* t = UiTextures::get(texture_);
    t->width = size_;
    t->height = size_;
    // size_ may have just grown, so the pixel buffer has to follow it before it is refilled.
    t->rgba.resize(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * 4);
    fill_clear_white(t->rgba);
    t->mark_dirty(0);
  }
}

void GlyphAtlas::set_pixels_per_unit(float ppu) {
  // Glyphs are keyed by their pixel size, so the ones already packed stay valid; texts see
  // the new density and lay out again with glyphs of the new size. Old sizes go when the
  // atlas fills up, so resizing a window does not re-rasterise everything every frame.
  if (ppu > 0.f && std::isfinite(ppu)) ppu_ = ppu;
}

bool GlyphAtlas::pack(int w, int h, int& x, int& y) {
  // Needs a free texel on both sides. Rejecting oversized glyphs here keeps them from opening a
  // new shelf for nothing.
  if (w + 2 > size_ || h + 2 > size_) return false;
  // Shelf is full to the right: start the next one below its tallest glyph. At x 1010 a glyph 20
  // wide needs 1031 of 1024 texels, so with a shelf at y 1 and height 30 the next starts at y 32.
  if (shelf_x_ + w + 1 > size_) {
    shelf_x_ = 1;
    shelf_y_ += shelf_h_ + 1;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h + 1 > size_) return false;
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

const GlyphSlot* GlyphAtlas::glyph(FontStyle style, int pixel_size, int glyph_index) {
  FontFace* face = Fonts::face(style);
  if (!face) return nullptr;
  pixel_size = std::clamp(pixel_size, 1, 512);
  // Style in the top byte, pixel size from bit 32, glyph index in the low 32 bits. The size is
  // clamped first, so 600 and 512 share one entry and the fields cannot overlap.
  const std::uint64_t key = (static_cast<std::uint64_t>(style) << 56) |
                            (static_cast<std::uint64_t>(pixel_size) << 32) |
                            static_cast<std::uint32_t>(glyph_index);
  // Map entries keep their address when others are added, so the pointer holds until the next
  // clear.
  if (auto it = map_.find(key); it != map_.end()) return &it->second;

  ensure_texture();
  const float ph = static_cast<float>(pixel_size);
  const FontFace::Bitmap box = face->glyph_box(glyph_index, ph);
  GlyphSlot slot;
  // Glyphs without pixels take no atlas room but are still cached, with visible left false.
  if (box.width > 0 && box.height > 0) {
    int x = 0, y = 0;
    if (!pack(box.width, box.height, x, y)) {
      // Full: grow once, then start over (texts notice the generation and lay out again).
      if (size_ < 2048) size_ *= 2;
      // Has to follow the size change, because clear resizes the texture to size_. The second pack
      // then fails only for a glyph too big for an empty atlas.
      clear();
      if (!pack(box.width, box.height, x, y)) return nullptr;
    }
    scratch_.assign(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height), 0);
    face->render_glyph(glyph_index, ph, scratch_.data(), box.width, box.height, box.width);
    UiTexture* t = UiTextures::get(texture_);
    // Only the alpha byte is written; the colour bytes stay white for tinting.
    for (int row = 0; row < box.height; ++row) {
      for (int col = 0; col < box.width; ++col) {
        t->rgba[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(size_) +
                 static_cast<std::size_t>(x + col)) *
                    4 +
                3] = scratch_[static_cast<std::size_t>(row) * static_cast<std::size_t>(box.width) +
                              static_cast<std::size_t>(col)];
      }
    }
    t->mark_dirty_rows(y, y + box.height);
    const float fs = static_cast<float>(size_);
    slot.uv = Vec4(static_cast<float>(x) / fs, static_cast<float>(y) / fs,
                   static_cast<float>(x + box.width) / fs, static_cast<float>(y + box.height) / fs);
    // Flips y from down to up. A box with y0 = -12 and height 14 becomes bottom -2 and top 12.
    slot.box_min = Vec2(static_cast<float>(box.x0), static_cast<float>(-(box.y0 + box.height)));
    slot.box_max = Vec2(static_cast<float>(box.x0 + box.width), static_cast<float>(-box.y0));
    slot.visible = true;
  }
  return &map_.emplace(key, slot).first->second;
}

// ---- faces ---------------------------------------------------------------------------------

namespace {

struct FaceStore {
  std::array<std::unique_ptr<FontFace>, 2> faces;
  std::array<bool, 2> tried{false, false};
};

FaceStore& faces() {
  static FaceStore s;
  return s;
}

std::optional<std::vector<unsigned char>> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

FontFace* Fonts::face(FontStyle style) {
  FaceStore& s = faces();
  const auto i = static_cast<std::size_t>(style);
  if (s.faces[i]) return s.faces[i].get();
  // A style that failed once is not searched for again until reset, so the error is logged once.
  if (s.tried[i]) return nullptr;
  s.tried[i] = true;
  const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  auto face = std::make_unique<FontFace>();
  const std::string content = std::string("fonts/") + file;
  if (auto bytes = Resources::load_bytes(content)) {
    if (face->load(std::move(*bytes), Resources::root() + "/" + content)) {
      s.faces[i] = std::move(face);
      return s.faces[i].get();
    }
  }
  // Reached when the content file is missing or does not parse; the same face object is reused.
  const std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
  if (auto bytes = read_file(system)) {
    if (face->load(std::move(*bytes), system)) {
      s.faces[i] = std::move(face);
      return s.faces[i].get();
    }
  }
  Log::error(
      fmt::format("Font {} not found in the content's fonts/ folder nor the system fonts; "
                  "texts in it are not drawn",
                  file));
  return nullptr;
}

// Destroys the faces, so pointers from face() end here. The atlas goes too, as its glyphs came
// from those faces.
void Fonts::reset() {
  faces() = FaceStore{};
  GlyphAtlas::instance().clear();
}

}  // namespace engine
