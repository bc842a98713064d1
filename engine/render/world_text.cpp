// Layout and glyph quads of world-space text labels.
#include "engine/render/world_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/quad_batch.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/render_components.h"
#include "engine/ui/font.h"
#include "engine/ui/text_table.h"

namespace engine {

namespace {

// Raster sizes come in steps, so a label that moves does not re-rasterise every frame.
float raster_step(float px) {
  static constexpr std::array<float, 12> steps = {8, 10, 12, 14, 16, 20, 24, 32, 40, 48, 64, 96};
  for (float s : steps)
    if (px <= s) return s;
  // Larger sizes share one raster: 100 px and 500 px both give 128 and are scaled up or down when
  // drawn.
  return 128.0f;
}

}  // namespace

int WorldText::draw(const TextLabel& l, const Mat4& model, const Camera& cam, int framebuffer_h,
                    QuadBatch& quads, std::uint64_t frame) {
  Vec3 origin(model[3]);
  // Column 1 of the model matrix is the label's up axis, so its length is the vertical scale.
  float world_h = l.font_size * glm::length(Vec3(model[1]));
  float px;
  if (cam.orthographic) {
    // The view is 2 * orthographic_size world units tall. A 0.5 unit font at size 5 on 1080 pixels
    // gives 0.5 * 1080 / 10 = 54 px, rastered at 64.
    px = world_h * static_cast<float>(framebuffer_h) / (2.0f * std::max(cam.orthographic_size, 1e-4f));
  } else {
    Vec3 cam_pos = cam.transform().position();
    // Depth is measured along the view direction, not as straight distance. The clamp keeps it
    // from going negative for a label behind the camera.
    float d = std::max(glm::dot(origin - cam_pos, cam.transform().forward()), cam.near_clip);
    float t = std::tan(glm::radians(cam.field_of_view) * 0.5f);
    // At depth d the view is 2 * d * tan(fov / 2) tall. With 60 degrees, d = 10 and 1080 pixels, a
    // 0.5 unit font covers about 47 px and is rastered at 48.
    px = world_h * static_cast<float>(framebuffer_h) / (2.0f * d * std::max(t, 1e-4f));
  }
  GlyphAtlas& atlas = GlyphAtlas::instance();
  float ppu = std::max(atlas.pixels_per_unit(), 1e-4f);
  float units = raster_step(px) / ppu;  // font size in layout units

  TextStyle style;
  style.font_size = units;
  style.bold = l.bold;
  style.alignment = l.align == TextAlign::Left    ? TextAnchor::MiddleLeft
                    : l.align == TextAlign::Right ? TextAnchor::MiddleRight
                                                  : TextAnchor::MiddleCenter;
  style.horizontal = HorizontalOverflow::Overflow;
  style.vertical = VerticalOverflow::Overflow;
  style.rich_text = true;

  const std::string* table_text = l.text_id.empty() ? nullptr : TextTable::find(l.text_id);
  const std::string& shown = table_text != nullptr ? *table_text : l.text;
  // The key is the label's address, which a later label may reuse; the object id stored in the
  // entry tells the two apart.
  Entry& e = cache_[&l];
  std::uint64_t id = l.game_object().id();
  // An entry without glyphs is laid out again on each draw, even if nothing else changed.
  if (e.object_id != id || e.text != shown || !(e.style == style) || e.generation != atlas.generation() ||
      e.layout.glyphs.empty()) {
    e.object_id = id;
    e.text = shown;
    e.style = style;
    layout_text(shown, style, UiRect{}, e.layout);
    // Read after the layout, so a generation that moves on during it does not make this entry
    // stale at once.
    e.generation = atlas.generation();
  }
  e.last_frame = frame;
  // Cancels the raster step, so the label's world size does not jump when the step changes. With
  // font_size 0.5 and units 32, k is 0.015625, and a glyph 32 units tall comes out 0.5 tall.
  float k = l.font_size / units;  // layout units -> label-space world units
  Vec4 own(l.colour.r, l.colour.g, l.colour.b, l.colour.a);
  for (const GlyphQuad& g : e.layout.glyphs) {
    const Vec3 corners[4] = {Vec3(model * Vec4(g.min.x * k, g.max.y * k, 0, 1)),
                             Vec3(model * Vec4(g.max.x * k, g.max.y * k, 0, 1)),
                             Vec3(model * Vec4(g.max.x * k, g.min.y * k, 0, 1)),
                             Vec3(model * Vec4(g.min.x * k, g.min.y * k, 0, 1))};
    // Same corner order as above: uv.y goes with max.y and uv.w with min.y.
    const Vec2 uvs[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
    Vec4 colour = g.own_color ? Vec4(g.color.r, g.color.g, g.color.b, g.color.a) : own;
    quads.add(corners, uvs, colour, e.layout.texture);
  }
  return static_cast<int>(e.layout.glyphs.size());
}

void WorldText::prune(std::uint64_t frame, std::uint64_t keep_frames) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Unsigned subtraction: frame must not be behind last_frame, or the difference wraps and the
    // entry is dropped. With keep_frames 60, an entry last drawn at 100 survives frame 160 and
    // goes at 161.
    if (frame - it->second.last_frame > keep_frames)
      it = cache_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
