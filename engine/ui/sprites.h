// Sprites looked up by atlas and name. Every atlas is a procedural drawing defined in
// "Atlas/<atlas>.json" under the content root (shapes rasterised on the CPU with
// anti-aliasing, see shape_canvas.h, each picture at its first use), packed into one RGBA
// texture per atlas.
//
// Atlas file:
//   { "sprites": [ { "name": "btn_green", "size": [w, h], "border": [l, b, r, t],
//                    "shapes": [ <shape>, ... ] }, ... ] }
// Shapes are drawn in order onto a transparent w x h picture, y down from the top-left, in
// pixels. Every shape has "fill" (colour text, or {"from": c0, "to": c1, "dir": "vertical" |
// "horizontal" | "radial"}), optional "outline" (colour text) with "outline_width" (pixels),
// optional "opacity" (0..1), and "erase": true to cut the shape out of what is drawn so far
// (holes, notches) instead of painting it. Kinds:
//   {"type":"rect", "rect":[x,y,w,h], "radius":r}     rounded when r > 0
//   {"type":"circle", "center":[x,y], "radius":r}
//   {"type":"ring", "center":[x,y], "radius":r, "width":w}
//   {"type":"polygon", "points":[[x,y],...]}          any simple polygon (even-odd)
//   {"type":"line", "from":[x,y], "to":[x,y], "width":w}  round caps
//   {"type":"polyline", "points":[[x,y],...], "width":w}  round joins
// "border" gives the 9-slice borders in pixels (left, bottom, right, top); optional.
// Colours are HTML colour texts (html_color.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct Sprite {
  std::string atlas;
  std::string name;
  UiTextureId texture = kWhiteTexture;
  // UV rect in the atlas texture: u0, v0 (top-left) .. u1, v1 (bottom-right), v down.
  Vec4 uv{0.f, 0.f, 1.f, 1.f};
  Vec2 pixel_size{0.f, 0.f};        // native size in pixels (== UI units at native size)
  Vec4 border{0.f, 0.f, 0.f, 0.f};  // 9-slice borders in pixels: left, bottom, right, top
  bool drawn = true;                // its pixels are in the texture (see Sprites::ready)
  bool has_border() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class Sprites {
 public:
  // The sprite, loading its atlas on first use. Unknown atlas or name: nullptr (no log; the
  // caller logs its own error). A malformed atlas file logs one error naming the file and
  // counts as empty.
  static const Sprite* get(std::string_view atlas, std::string_view name);
  // An atlas file's pictures are drawn into its texture at their first use, so a start-up pays
  // only for the pictures it shows: whatever draws a sprite calls this first.
  static void ready(const Sprite& sprite) {
    if (!sprite.drawn) draw_now(sprite);
  }
  static void draw_now(const Sprite& sprite);
  // Draws up to count pictures not drawn yet, of the atlases loaded so far; false when none is
  // left. The game calls it over the frames after the first, so a window that opens later
  // finds its pictures ready.
  static bool draw_pending(int count);
  // Every picture of an atlas drawn (its texture complete), loading it on first use.
  static void draw_atlas(std::string_view atlas);
  // "Atlas/<atlas>/<name>" form, as the resource paths of pictures are written.
  static const Sprite* get_path(std::string_view path);

  // Defines (or replaces) an atlas from atlas-file JSON text; false (and an error log line
  // naming `source`) when it does not parse. Used by the loader and by generated art.
  static bool load_atlas_json(const std::string& atlas, std::string_view json_text,
                              std::string_view source = "");
  // Adds a ready picture (RGBA, w*h*4 bytes, top row first) as a sprite of an atlas made
  // in code (generated item pictures). The atlas texture is re-packed when it is next read.
  static bool add_picture(const std::string& atlas, const std::string& name, int width, int height,
                          const unsigned char* rgba, Vec4 border = Vec4(0.f));

  // The built-in white rounded-rect mask used by images with a corner radius: a 9-slice
  // sprite whose corners are quarter circles of kRoundedMaskRadius pixels.
  static const Sprite& rounded_mask();
  static constexpr float kRoundedMaskRadius = 64.f;

  // Drops every loaded atlas (tests; the content root changed).
  static void clear();
};

}  // namespace engine
