// Procedural sprite atlases: JSON shape lists rasterised on the CPU and shelf-packed into one
// texture per atlas.
#include "engine/ui/sprites.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/res/resources.h"
#include "engine/ui/html_color.h"
#include "engine/ui/shape_canvas.h"

namespace engine {
namespace {

// Builds sprites from JSON shape lists or ready pixels and keeps one texture per atlas. Reading an
// atlas only checks its shapes and stores undrawn pictures; adding or replacing a picture marks
// the atlas dirty. The next lookup or draw of a dirty atlas runs pack(), which gives the pictures
// their places and refreshes the Sprite records. Pixels of shape pictures are made later, by
// draw_now(), and copied to the place pack() chose. The functions share one static store, which
// lasts until clear() empties its atlases.
constexpr int kPadding = 2;  // texels between sprites; the inner one repeats the edge
constexpr int kMaxAtlas = 4096;

// A picture is either undrawn, holding shapes and no pixels, or drawn, holding pixels and no
// shapes. draw_picture() makes the one-way change.
struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // once drawn
  Vec4 border{0.f};
  // An atlas file's picture is drawn from its shapes at its sprite's first use (Sprites::ready).
  nlohmann::json shapes;
  bool drawn = true;
  int x = -1, y = -1;  // where pack() put it in the texture; -1: it did not fit
};

// Pictures own the pixels and placement; sprites are the records handed to callers, filled from
// the pictures by pack(). While dirty is set the two may disagree, so pack before reading sprites
// or placements.
struct Atlas {
  std::string name;
  std::vector<Picture> pictures;  // in definition order
  // pack() updates an existing Sprite in place, so a pointer given out by Sprites::get() stays
  // valid through repacking, until clear().
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
  UiTextureId texture = kWhiteTexture;
  bool has_texture = false;
  bool dirty = false;
};

struct Store {
  // The transparent comparison lets find() take a string_view without building a string. Map nodes
  // do not move, so an Atlas reference survives the adding of other atlases.
  std::map<std::string, Atlas, std::less<>> atlases;
  std::unique_ptr<Sprite> rounded;
};

Store& store() {
  static Store s;
  return s;
}

// A text field of an object, fallback when absent; nothing when it holds another kind (where
// json::value would throw and take the whole start-up with it).
std::optional<std::string> text_field(const nlohmann::json& j, const char* key, const char* fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return std::string(fallback);
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<Color> read_colour(const nlohmann::json& j) {
  if (j.is_string()) return parse_html_color(j.get<std::string>());
  return json_values::colour(j);
}

// On failure out may already hold the new end colours, so the caller must not paint with it;
// draw_shape() returns before drawing.
bool read_paint(const nlohmann::json& j, ShapePaint& out) {
  if (auto c = read_colour(j)) {
    out = ShapePaint::solid(*c);
    return true;
  }
  if (!j.is_object() || !j.contains("from") || !j.contains("to")) return false;
  auto from = read_colour(j["from"]);
  auto to = read_colour(j["to"]);
  if (!from || !to) return false;
  out.from = *from;
  out.to = *to;
  // An absent direction means vertical, while one that is not text becomes empty and is refused
  // below like an unknown name.
  const std::string dir = text_field(j, "dir", "vertical").value_or("");
  if (dir == "vertical")
    out.kind = ShapePaint::Kind::Vertical;
  else if (dir == "horizontal")
    out.kind = ShapePaint::Kind::Horizontal;
  else if (dir == "radial")
    out.kind = ShapePaint::Kind::Radial;
  else
    return false;
  return true;
}

std::optional<std::vector<Vec2>> read_points(const nlohmann::json& j) {
  if (!j.is_array()) return std::nullopt;
  std::vector<Vec2> pts;
  for (const auto& p : j) {
    auto v = json_values::vec2(p);
    // One bad point rejects the whole list, since dropping it would change the outline. An empty
    // list passes here and is refused by draw_shape().
    if (!v) return std::nullopt;
    pts.push_back(*v);
  }
  return pts;
}

// A value that is present but not usable as a number also gives the fallback, so it is not
// reported as a malformed shape.
float num(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  auto v = json_values::number(j[key]);
  return v ? *v : fallback;
}

// Draws one shape; returns an explanation when it is malformed.
std::string draw_shape(ShapeCanvas& canvas, const nlohmann::json& s) {
  if (!s.is_object()) return "a shape is not an object";
  const std::optional<std::string> type_text = text_field(s, "type", "");
  if (!type_text) return "a shape's \"type\" must be a text";
  const std::string& type = *type_text;
  ShapeStyle style;
  // Checked before the get<bool>() below, which throws on any other kind.
  if (s.contains("erase") && !s["erase"].is_boolean()) return "\"erase\" must be true or false";
  // A shape without a fill is outline only; the style's default white is not painted.
  style.has_fill = s.contains("fill");
  if (style.has_fill && !read_paint(s["fill"], style.fill)) return "bad fill of a " + type;
  if (s.contains("outline")) {
    auto c = read_colour(s["outline"]);
    if (!c) return "bad outline of a " + type;
    style.outline = *c;
    style.outline_width = num(s, "outline_width", 2.f);
  }
  style.opacity = num(s, "opacity", 1.f);
  style.erase = s.contains("erase") && s["erase"].get<bool>();

  if (type == "rect") {
    auto r = s.contains("rect") ? json_values::vec4(s["rect"]) : std::nullopt;
    if (!r) return "rect needs \"rect\": [x, y, w, h]";
    canvas.rect(*r, num(s, "radius", 0.f), style);
  } else if (type == "circle" || type == "ring") {
    auto c = s.contains("center") ? json_values::vec2(s["center"]) : std::nullopt;
    if (!c || !s.contains("radius")) return type + " needs \"center\" and \"radius\"";
    if (type == "circle")
      canvas.circle(*c, num(s, "radius", 0.f), style);
    else
      canvas.ring(*c, num(s, "radius", 0.f), num(s, "width", 2.f), style);
  } else if (type == "polygon" || type == "polyline") {
    auto pts = s.contains("points") ? read_points(s["points"]) : std::nullopt;
    // One or two points are enough to pass here, though a polygon of fewer than three draws
    // nothing.
    if (!pts || pts->empty()) return type + " needs \"points\": [[x, y], ...]";
    if (type == "polygon")
      canvas.polygon(*pts, style);
    else
      canvas.polyline(*pts, num(s, "width", 2.f), style);
  } else if (type == "line") {
    auto a = s.contains("from") ? json_values::vec2(s["from"]) : std::nullopt;
    auto b = s.contains("to") ? json_values::vec2(s["to"]) : std::nullopt;
    if (!a || !b) return "line needs \"from\" and \"to\"";
    canvas.line(*a, *b, num(s, "width", 2.f), style);
  } else {
    return "unknown shape type '" + type + "'";
  }
  return {};
}

// Copies a drawn picture to its place in the texture with a one-texel repeat of the edge, so
// filtering at the rim stays inside.
void blit(UiTexture& tex, const Picture& p) {
  // Atlas textures are square, so the width bounds both axes.
  const int size = tex.width;
  for (int y = -1; y <= p.height; ++y) {
    const int ty = p.y + y;
    if (ty < 0 || ty >= size) continue;
    // The loop runs one row past each end and the clamp repeats the nearest one: for height 10,
    // row -1 copies row 0 and row 10 copies row 9. Columns work the same way, which fills the
    // corners too.
    const int sy = std::clamp(y, 0, p.height - 1);
    for (int x = -1; x <= p.width; ++x) {
      const int tx = p.x + x;
      if (tx < 0 || tx >= size) continue;
      const int sx = std::clamp(x, 0, p.width - 1);
      std::memcpy(&tex.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) +
                             static_cast<std::size_t>(tx)) *
                            4],
                  &p.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(p.width) +
                           static_cast<std::size_t>(sx)) *
                          4],
                  4);
    }
  }
}

// Shelf packing, tallest first; grows the square texture until everything fits.
void pack(Atlas& atlas) {
  std::vector<std::size_t> order(atlas.pictures.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Tallest first keeps shelves tight, as the first picture on a shelf sets its height. The stable
  // sort leaves equal heights in definition order, so the same list gives the same layout.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return atlas.pictures[a].height > atlas.pictures[b].height;
  });
  int size = 64;
  std::vector<Vec2> at(atlas.pictures.size());
  // Tries 64, 128, 256 and so on, placing everything afresh at each size, as positions from a
  // narrower texture would waste the wider shelves.
  for (;; size *= 2) {
    int x = 0, y = 0, shelf = 0;
    bool fits = true;
    for (std::size_t i : order) {
      const int w = atlas.pictures[i].width + 2 * kPadding;
      const int h = atlas.pictures[i].height + 2 * kPadding;
      // Starts a new shelf below the tallest picture of the current one. At size 64, two pictures
      // 30 wide take 34 each with padding; 34 + 34 exceeds 64, so the second moves down.
      if (x + w > size) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      if (w > size || y + h > size) {
        fits = false;
        break;
      }
      at[i] = Vec2(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding));
      x += w;
      shelf = std::max(shelf, h);
    }
    if (fits || size >= kMaxAtlas) {
      if (!fits) Log::error(fmt::format("Atlas '{}' does not fit in {} x {}", atlas.name, size, size));
      break;
    }
  }

  if (!atlas.has_texture) {
    atlas.texture = UiTextures::create("atlas:" + atlas.name, size, size);  // cleared
    atlas.has_texture = true;
  } else {
    // Repacking keeps the texture id and replaces its size and pixels. Zeroing matters because
    // pictures may move, and old pixels would show in the padding or under undrawn pictures.
    UiTexture* old = UiTextures::get(atlas.texture);
    old->width = size;
    old->height = size;
    old->rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  }
  UiTexture* tex = UiTextures::get(atlas.texture);
  int used = 0;  // below the pictures drawn so far the texture is still clear
  for (std::size_t i = 0; i < atlas.pictures.size(); ++i) {
    Picture& p = atlas.pictures[i];
    const int ox = static_cast<int>(at[i].x), oy = static_cast<int>(at[i].y);
    p.x = p.y = -1;
    if (ox + p.width > size || oy + p.height > size) continue;  // did not fit (logged)
    p.x = ox;
    p.y = oy;
    // Drawn pictures are copied again because the texture starts out clear. Undrawn ones only
    // reserve their place, which draw_now() fills.
    if (p.drawn) {
      blit(*tex, p);
      used = std::max(used, p.y + p.height + 1);  // with the repeated edge
    }
    auto& slot = atlas.sprites[p.name];
    if (!slot) slot = std::make_unique<Sprite>();
    Sprite& s = *slot;
    s.atlas = atlas.name;
    s.name = p.name;
    s.texture = atlas.texture;
    const float fs = static_cast<float>(size);
    // Holds two corners, not a corner and a size, and leaves out the padding. A 60 x 20 picture at
    // (2, 2) in a 64 texture gets 0.03125, 0.03125, 0.96875, 0.34375.
    s.uv = Vec4(static_cast<float>(ox) / fs, static_cast<float>(oy) / fs,
                static_cast<float>(ox + p.width) / fs, static_cast<float>(oy + p.height) / fs);
    s.pixel_size = Vec2(static_cast<float>(p.width), static_cast<float>(p.height));
    s.border = p.border;
    s.drawn = p.drawn;
  }
  tex->mark_dirty(used);
  atlas.dirty = false;
}

// Draws a picture from its shapes (they were checked when the atlas was read).
void draw_picture(Picture& p) {
  ShapeCanvas canvas(p.width, p.height);
  // List order matters: later shapes blend over earlier ones, and an erasing shape cuts only what
  // is already there.
  for (const auto& shape : p.shapes) draw_shape(canvas, shape);
  p.rgba = canvas.rgba();
  // The shapes are not needed once the pixels exist, so their memory is released.
  p.shapes = nlohmann::json();
  p.drawn = true;
}

// A picture of the same name is replaced in its slot, which keeps definition order and one picture
// per name. Packing waits for the next lookup or draw, so adding many pictures in a row costs one
// pack.
void upsert(Atlas& atlas, Picture pic) {
  for (Picture& p : atlas.pictures) {
    if (p.name == pic.name) {
      p = std::move(pic);
      atlas.dirty = true;
      return;
    }
  }
  atlas.pictures.push_back(std::move(pic));
  atlas.dirty = true;
}

bool parse_atlas(Atlas& atlas, std::string_view text, std::string_view source) {
  nlohmann::json j = json_values::parse(text);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    Log::error(fmt::format("Atlas {}: not an atlas file (an object with a \"sprites\" list)",
                           source.empty() ? atlas.name : std::string(source)));
    return false;
  }
  for (const auto& sj : j["sprites"]) {
    // An entry that is not an object gets an empty name, so the check below reports and skips it.
    const std::string name = sj.is_object() ? text_field(sj, "name", "").value_or("") : std::string();
    const Vec2 size =
        sj.is_object() && sj.contains("size") ? json_values::vec2(sj["size"]).value_or(Vec2(0.f)) : Vec2(0.f);
    if (name.empty() || size.x < 1.f || size.y < 1.f || size.x > 2048.f || size.y > 2048.f) {
      Log::error(
          fmt::format("Atlas {}: sprite '{}' needs a name and a size of 1 to 2048 pixels", source, name));
      continue;
    }
    Picture pic;
    pic.name = name;
    // Fractions are cut off, 33.7 becoming 33; the check above ensures that at least one pixel
    // remains.
    pic.width = static_cast<int>(size.x);
    pic.height = static_cast<int>(size.y);
    if (sj.contains("border")) {
      auto b = json_values::vec4(sj["border"]);
      if (b)
        pic.border = *b;
      else
        Log::error(fmt::format("Atlas {}: sprite '{}' has a malformed border", source, name));
    }
    // Each shape is checked now, on a canvas of one pixel, so a fault is told when the atlas is
    // read; the picture itself is drawn at first use.
    ShapeCanvas probe(1, 1);
    pic.shapes = nlohmann::json::array();
    if (sj.contains("shapes") && sj["shapes"].is_array()) {
      for (const auto& shape : sj["shapes"]) {
        // A bad shape is skipped; the rest of the sprite is kept.
        const std::string why = draw_shape(probe, shape);
        if (why.empty())
          pic.shapes.push_back(shape);
        else
          Log::error(fmt::format("Atlas {}: sprite '{}': {}", source, name, why));
      }
    }
    // Picture defaults to drawn, which suits add_picture(); here the pixels do not exist yet.
    pic.drawn = false;
    upsert(atlas, std::move(pic));
  }
  // True means the file had the form of an atlas; single sprites or shapes may still have been
  // logged and skipped.
  return true;
}

Atlas& touch(std::string_view name) {
  Store& st = store();
  auto it = st.atlases.find(name);
  if (it != st.atlases.end()) return it->second;
  // The entry is made before the file is looked for, so a name without a readable file stays as an
  // empty atlas and later calls do not try the file again until clear().
  Atlas& atlas = st.atlases[std::string(name)];
  atlas.name = std::string(name);
  const std::string path = "Atlas/" + atlas.name;
  if (Resources::exists(path + ".json")) {
    auto text = Resources::load_bytes(path + ".json");
    if (text) {
      parse_atlas(atlas, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                  path + ".json");
    }
  }
  return atlas;
}

}  // namespace

const Sprite* Sprites::get(std::string_view atlas_name, std::string_view name) {
  Atlas& atlas = touch(atlas_name);
  // Must come before the lookup, as Sprite records are created in pack().
  if (atlas.dirty) pack(atlas);
  auto it = atlas.sprites.find(std::string(name));
  return it == atlas.sprites.end() ? nullptr : it->second.get();
}

// Finds the picture by the sprite's atlas and name, and does nothing if that atlas is not in the
// store. An already drawn picture is not drawn again, so repeated calls are cheap.
void Sprites::draw_now(const Sprite& sprite) {
  auto it = store().atlases.find(sprite.atlas);
  if (it == store().atlases.end()) return;
  Atlas& atlas = it->second;
  if (atlas.dirty) pack(atlas);
  for (Picture& p : atlas.pictures) {
    if (p.name != sprite.name) continue;
    if (!p.drawn) {
      draw_picture(p);
      UiTexture* tex = atlas.has_texture ? UiTextures::get(atlas.texture) : nullptr;
      if (tex && p.x >= 0) {
        blit(*tex, p);
        tex->mark_dirty_rows(p.y - 1, p.y + p.height + 1);  // with the repeated edge
      }
    }
    break;
  }
  // The argument is const, so the flag is set on the stored record.
  if (auto s = atlas.sprites.find(sprite.name); s != atlas.sprites.end()) s->second->drawn = true;
}

// Draws at most count pictures across the atlases and tells whether any were left. With three
// pending and count 2, two are drawn and the third returns true; with exactly two pending it
// returns false.
bool Sprites::draw_pending(int count) {
  for (auto& [name, atlas] : store().atlases) {
    // Packing first means draw_now() will not repack while this loop walks the pictures.
    if (atlas.dirty) pack(atlas);
    for (const Picture& p : atlas.pictures) {
      if (p.drawn) continue;
      if (count-- <= 0) return true;
      auto s = atlas.sprites.find(p.name);
      if (s != atlas.sprites.end()) draw_now(*s->second);
    }
  }
  return false;
}

void Sprites::draw_atlas(std::string_view atlas_name) {
  Atlas& atlas = touch(atlas_name);
  if (atlas.dirty) pack(atlas);
  for (auto& [name, sprite] : atlas.sprites) draw_now(*sprite);
}

const Sprite* Sprites::get_path(std::string_view path) {
  if (path.starts_with("Atlas/")) path.remove_prefix(6);
  // Splits at the last slash, so atlas names may contain slashes: "Atlas/ui/icons/star" is sprite
  // "star" of atlas "ui/icons".
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  return get(path.substr(0, slash), path.substr(slash + 1));
}

bool Sprites::load_atlas_json(const std::string& atlas_name, std::string_view json_text,
                              std::string_view source) {
  Store& st = store();
  // Bypasses touch(), so a new atlas takes only the given text and no file of that name is read,
  // now or by later lookups. On an existing atlas the sprites are added, replacing those of the
  // same name.
  Atlas& atlas = st.atlases[atlas_name];
  atlas.name = atlas_name;
  return parse_atlas(atlas, json_text, source.empty() ? std::string_view(atlas_name) : source);
}

bool Sprites::add_picture(const std::string& atlas_name, const std::string& name, int width, int height,
                          const unsigned char* rgba, Vec4 border) {
  if (width < 1 || height < 1 || width > 2048 || height > 2048 || rgba == nullptr) {
    Log::error(fmt::format("Sprites: picture {}/{} has no pixels or a size beyond 2048", atlas_name, name));
    return false;
  }
  // Loads the atlas file first if there is one, so this picture replaces a same-named one from the
  // file and not the reverse.
  Atlas& atlas = touch(atlas_name);
  Picture pic;
  pic.name = name;
  pic.width = width;
  pic.height = height;
  pic.border = border;
  // Copies width * height * 4 bytes, so the caller may free its buffer on return.
  pic.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  upsert(atlas, std::move(pic));
  return true;
}

const Sprite& Sprites::rounded_mask() {
  Store& st = store();
  if (!st.rounded) {
    const int r = static_cast<int>(kRoundedMaskRadius);
    // Two corner radii plus four texels of straight edge between them, which is the part that
    // stretches when the border is kept fixed; a radius of 10 would give 24.
    const int size = 2 * r + 4;
    ShapeCanvas canvas(size, size);
    ShapeStyle white;
    canvas.rect(Vec4(0.f, 0.f, static_cast<float>(size), static_cast<float>(size)), kRoundedMaskRadius,
                white);
    const UiTextureId id = UiTextures::create("rounded-mask", size, size);
    UiTexture* tex = UiTextures::get(id);
    tex->rgba = canvas.rgba();
    tex->mark_dirty();
    st.rounded = std::make_unique<Sprite>();
    st.rounded->atlas = "builtin";
    st.rounded->name = "rounded";
    st.rounded->texture = id;
    st.rounded->uv = Vec4(0.f, 0.f, 1.f, 1.f);
    st.rounded->pixel_size = Vec2(static_cast<float>(size));
    st.rounded->border = Vec4(kRoundedMaskRadius);
  }
  return *st.rounded;
}

// Frees every Sprite that get() handed out, so callers must drop those pointers first. The rounded
// mask is stored apart from the atlases and survives. A later lookup reads the atlas file again.
void Sprites::clear() {
  Store& st = store();
  for (auto& [name, atlas] : st.atlases) {
    if (atlas.has_texture) UiTextures::remove(atlas.texture);
  }
  st.atlases.clear();
}

}  // namespace engine
