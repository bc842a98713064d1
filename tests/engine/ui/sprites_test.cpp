// Procedural sprite atlases: lookups, packing, anti-aliased shapes, bad input.
#include "engine/ui/sprites.h"

#include <cctype>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/ui/shape_canvas.h"
#include "engine/ui/ui_texture.h"

namespace engine {
namespace {

// A texel as the texture holds it now, without drawing the picture first.
Color RawTexel(const Sprite& s, int x, int y) {
  const UiTexture* t = UiTextures::get(s.texture);
  const int tx = static_cast<int>(s.uv.x * static_cast<float>(t->width)) + x;
  const int ty = static_cast<int>(s.uv.y * static_cast<float>(t->height)) + y;
  const std::size_t i =
      (static_cast<std::size_t>(ty) * static_cast<std::size_t>(t->width) + static_cast<std::size_t>(tx)) * 4;
  auto unit = [&](std::size_t k) { return static_cast<float>(t->rgba[i + k]) / 255.f; };
  return Color{unit(0), unit(1), unit(2), unit(3)};
}

class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::set_root(CURIO_SOURCE_DIR "/content");
    Sprites::clear();
  }
  void TearDown() override { Sprites::clear(); }

  // Texel of a sprite at a point of its own picture (pixels from its top-left).
  static Color texel(const Sprite& s, int x, int y) {
    Sprites::ready(s);
    return RawTexel(s, x, y);
  }
};

TEST_F(SpritesTest, FindsTheShippedPicturesByAtlasAndName) {
  for (const char* name :
       {"magnifier", "coin", "star", "lock", "hand", "arrow", "close", "plus", "minus", "check", "gear"}) {
    SCOPED_TRACE(name);
    const Sprite* s = Sprites::get("Icon", name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, name);
    EXPECT_GT(s->pixel_size.x, 0.f);
    EXPECT_LT(s->uv.x, s->uv.z);
    EXPECT_LT(s->uv.y, s->uv.w);
  }
  const Sprite* btn = Sprites::get("Common", "btn_green");
  ASSERT_NE(btn, nullptr);
  EXPECT_TRUE(btn->has_border());
  EXPECT_EQ(btn->pixel_size, Vec2(96, 96));
  EXPECT_EQ(Sprites::get_path("Atlas/Common/btn_green"), btn);
  // The same atlas shares one texture; another atlas has its own.
  EXPECT_EQ(Sprites::get("Common", "panel")->texture, btn->texture);
  EXPECT_NE(Sprites::get("Icon", "coin")->texture, btn->texture);
}

TEST_F(SpritesTest, EveryPictureOfTheEngineAtlasesLoadsCleanAndShowsSomething) {
  for (const char* atlas : {"Common", "Icon", "UI/Level", "UI/Area"}) {
    SCOPED_TRACE(atlas);
    LogCapture log;
    Sprites::get(atlas, "");  // loads the atlas
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    auto text = Resources::load_json(std::string("Atlas/") + atlas);
    ASSERT_TRUE(text);
    for (const auto& entry : (*text)["sprites"]) {
      const std::string name = entry["name"];
      SCOPED_TRACE(name);
      const Sprite* s = Sprites::get(atlas, name);
      ASSERT_NE(s, nullptr);
      int opaque = 0;
      for (int y = 0; y < static_cast<int>(s->pixel_size.y); ++y) {
        for (int x = 0; x < static_cast<int>(s->pixel_size.x); ++x) opaque += texel(*s, x, y).a > 0.1f;
      }
      EXPECT_GT(opaque, static_cast<int>(s->pixel_size.x * s->pixel_size.y) / 20);
    }
  }
}

TEST_F(SpritesTest, LevelBadgesAndRoomPicturesExistByTheirNames) {
  for (int level = 1; level <= 5; ++level) {
    EXPECT_NE(Sprites::get("UI/Level", "Level" + std::to_string(level)), nullptr) << level;
  }
  // One area picture per room, named like the room in the area table.
  auto table = Resources::load_text("refdata/area");
  ASSERT_TRUE(table);
  std::istringstream lines(*table);
  std::string line;
  int rooms = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    const auto a = line.find('\t');
    const auto b = line.find('\t', a + 1);
    const std::string room = line.substr(a + 1, b - a - 1);
    EXPECT_NE(Sprites::get("UI/Area", room), nullptr) << room;
    ++rooms;
  }
  EXPECT_EQ(rooms, 5);
}

TEST_F(SpritesTest, UnknownNamesAndAtlasesAreNull) {
  LogCapture log;
  EXPECT_EQ(Sprites::get("Icon", "no such picture"), nullptr);
  EXPECT_EQ(Sprites::get("NoAtlas", "coin"), nullptr);
  EXPECT_EQ(Sprites::get_path("coin"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);  // the caller logs in its own words
}

TEST_F(SpritesTest, PacksPicturesWithoutOverlapAndDrawsShapes) {
  const char* json = R"({"sprites": [
    {"name": "dot", "size": [20, 20], "shapes": [{"type": "circle", "center": [10, 10], "radius": 8, "fill": "#FF0000"}]},
    {"name": "bar", "size": [40, 10], "border": [4, 4, 4, 4],
     "shapes": [{"type": "rect", "rect": [0, 0, 40, 10], "fill": {"from": "#000000", "to": "#FFFFFF", "dir": "horizontal"}}]},
    {"name": "holed", "size": [20, 20], "shapes": [{"type": "rect", "rect": [0, 0, 20, 20], "fill": "#00FF00"},
       {"type": "circle", "center": [10, 10], "radius": 5, "erase": true}]}
  ]})";
  ASSERT_TRUE(Sprites::load_atlas_json("Test", json));
  const Sprite* dot = Sprites::get("Test", "dot");
  const Sprite* bar = Sprites::get("Test", "bar");
  const Sprite* holed = Sprites::get("Test", "holed");
  ASSERT_TRUE(dot && bar && holed);
  auto overlap = [](const Sprite* a, const Sprite* b) {
    return a->uv.x < b->uv.z && b->uv.x < a->uv.z && a->uv.y < b->uv.w && b->uv.y < a->uv.w;
  };
  EXPECT_FALSE(overlap(dot, bar));
  EXPECT_FALSE(overlap(dot, holed));
  EXPECT_FALSE(overlap(bar, holed));
  EXPECT_EQ(bar->border, Vec4(4, 4, 4, 4));

  EXPECT_FLOAT_EQ(texel(*dot, 10, 10).a, 1.f);  // inside
  EXPECT_FLOAT_EQ(texel(*dot, 10, 10).r, 1.f);
  EXPECT_FLOAT_EQ(texel(*dot, 0, 0).a, 0.f);  // outside
  const float edge = texel(*dot, 17, 13).a;   // its centre lies 0.28 px outside the rim
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.9f);
  EXPECT_LT(texel(*bar, 1, 5).r, 0.1f);  // gradient dark on the left, light on the right
  EXPECT_GT(texel(*bar, 38, 5).r, 0.9f);
  EXPECT_FLOAT_EQ(texel(*holed, 10, 10).a, 0.f);
  EXPECT_FLOAT_EQ(texel(*holed, 1, 1).a, 1.f);
}

TEST_F(SpritesTest, MalformedDefinitionsAreLoggedAndSkipped) {
  LogCapture log;
  EXPECT_FALSE(Sprites::load_atlas_json("Bad", "{ not json", "Atlas/Bad.json"));
  EXPECT_TRUE(log.contains("Atlas/Bad.json"));
  log.clear();
  ASSERT_TRUE(Sprites::load_atlas_json("Half", R"({"sprites": [
      {"name": "nosize"},
      {"name": "ok", "size": [8, 8], "shapes": [{"type": "blob"}, {"type": "circle", "center": [4, 4], "radius": 3, "fill": "#FFF"}]}
    ]})",
                                       "Atlas/Half.json"));
  EXPECT_EQ(Sprites::get("Half", "nosize"), nullptr);
  const Sprite* ok = Sprites::get("Half", "ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FLOAT_EQ(texel(*ok, 4, 4).a, 1.f);  // the good shape is still drawn
  EXPECT_TRUE(log.contains("nosize"));
  EXPECT_TRUE(log.contains("blob"));
}

TEST_F(SpritesTest, FieldsOfTheWrongKindAreLoggedAndSkippedInsteadOfAborting) {
  // json::value throws a type error when the key is there with another kind: start-up used to
  // end there (exit 134).
  LogCapture log;
  ASSERT_TRUE(Sprites::load_atlas_json("Kinds", R"({"sprites": [
      {"name": 7, "size": [8, 8]},
      {"name": "ok", "size": [8, 8], "shapes": [
        {"type": ["rect"]},
        {"type": "rect", "rect": [0, 0, 8, 8], "fill": {"from": "#000", "to": "#FFF", "dir": 3}},
        {"type": "circle", "center": [4, 4], "radius": 1e300, "fill": "#FFF"},
        {"type": "circle", "center": [4, 4], "radius": 3, "fill": "#FFF"}]}
    ]})",
                                       "Atlas/Kinds.json"));
  const Sprite* ok = Sprites::get("Kinds", "ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FLOAT_EQ(texel(*ok, 4, 4).a, 1.f);
  EXPECT_TRUE(log.contains("needs a name"));
  EXPECT_TRUE(log.contains("\"type\" must be a text"));
  EXPECT_TRUE(log.contains("bad fill of a rect"));
}

TEST_F(SpritesTest, PicturesAddedInCodeJoinAnAtlas) {
  std::vector<unsigned char> red(std::size_t{64}, 0);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  ASSERT_TRUE(Sprites::add_picture("UI/Item", "101", 4, 4, red.data()));
  const Sprite* s = Sprites::get("UI/Item", "101");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(texel(*s, 2, 2).r, 1.f);
  // Replacing the picture keeps the sprite object callers hold.
  std::vector<unsigned char> blue(red.size(), 0);
  for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  ASSERT_TRUE(Sprites::add_picture("UI/Item", "101", 4, 4, blue.data()));
  EXPECT_EQ(Sprites::get("UI/Item", "101"), s);
  EXPECT_FLOAT_EQ(texel(*s, 2, 2).b, 1.f);
  EXPECT_FALSE(Sprites::add_picture("UI/Item", "bad", 0, 4, blue.data()));
}

TEST_F(SpritesTest, AtlasPicturesAreDrawnAtFirstUseOrWhenTheGameHasTime) {
  ASSERT_TRUE(Sprites::load_atlas_json("Lazy", R"({"sprites": [
      {"name": "a", "size": [8, 8], "shapes": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#FF0000"}]},
      {"name": "b", "size": [8, 8], "shapes": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#00FF00"}]},
      {"name": "c", "size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 4, "fill": "#0000FF"}]}]})"));
  const Sprite* a = Sprites::get("Lazy", "a");
  const Sprite* b = Sprites::get("Lazy", "b");
  const Sprite* c = Sprites::get("Lazy", "c");
  ASSERT_TRUE(a && b && c);
  EXPECT_FALSE(a->drawn);
  EXPECT_FLOAT_EQ(RawTexel(*a, 4, 4).a, 0.f);
  const UiTexture* tex = UiTextures::get(a->texture);
  const std::uint64_t version = tex->version;
  Sprites::ready(*a);  // what drawing it does first
  EXPECT_TRUE(a->drawn);
  EXPECT_FLOAT_EQ(RawTexel(*a, 4, 4).r, 1.f);
  EXPECT_FLOAT_EQ(RawTexel(*a, 4, 4).a, 1.f);
  EXPECT_GT(tex->version, version) << "the renderer uploads it again";
  EXPECT_FLOAT_EQ(RawTexel(*b, 4, 4).a, 0.f) << "only what is used is drawn";
  // A picture added in code packs the atlas again: the drawn one keeps its pixels, the others
  // stay to be drawn.
  std::vector<unsigned char> white(std::size_t{64}, 255);
  ASSERT_TRUE(Sprites::add_picture("Lazy", "d", 4, 4, white.data()));
  ASSERT_NE(Sprites::get("Lazy", "d"), nullptr);
  EXPECT_FLOAT_EQ(RawTexel(*a, 4, 4).r, 1.f);
  EXPECT_FALSE(b->drawn);
  // The frames after the first draw the rest, a few at a time, across every loaded atlas.
  int frames = 0;
  while (Sprites::draw_pending(1)) ++frames;
  EXPECT_GE(frames, 1);
  EXPECT_TRUE(b->drawn && c->drawn);
  EXPECT_FLOAT_EQ(RawTexel(*b, 4, 4).g, 1.f);
  EXPECT_FLOAT_EQ(RawTexel(*c, 4, 4).b, 1.f);
  EXPECT_FALSE(Sprites::draw_pending(1));
}

TEST(ShapeCanvas, OutlinesSitInsideTheEdge) {
  ShapeCanvas c(40, 40);
  ShapeStyle s;
  s.fill = ShapePaint::solid(Color{1, 1, 1, 1});
  s.outline = Color{0, 0, 0, 1};
  s.outline_width = 4.f;
  c.rect(Vec4(0, 0, 40, 40), 0.f, s);
  EXPECT_FLOAT_EQ(c.pixel(1, 20).r, 0.f);   // in the outline band
  EXPECT_FLOAT_EQ(c.pixel(20, 20).r, 1.f);  // inside
  EXPECT_FLOAT_EQ(c.pixel(1, 20).a, 1.f);
}

TEST(ShapeCanvas, ConcavePolygonsFillOnlyTheirInside) {
  ShapeCanvas c(40, 40);
  ShapeStyle s;
  s.fill = ShapePaint::solid(Color{1, 0, 0, 1});
  s.outline = Color{0, 0, 1, 1};
  s.outline_width = 2.f;
  // A "C": a 30 x 30 square with a notch cut into its right side.
  const Vec2 pts[] = {{5, 5}, {35, 5}, {35, 15}, {15, 15}, {15, 25}, {35, 25}, {35, 35}, {5, 35}};
  c.polygon(pts, s);
  EXPECT_FLOAT_EQ(c.pixel(25, 20).a, 0.f);  // in the notch
  EXPECT_FLOAT_EQ(c.pixel(9, 20).r, 1.f);   // body, away from the edges
  EXPECT_FLOAT_EQ(c.pixel(9, 20).b, 0.f);
  EXPECT_GT(c.pixel(5, 20).b, 0.9f);       // the outline band just inside the left edge
  EXPECT_FLOAT_EQ(c.pixel(2, 20).a, 0.f);  // outside
  const float rim = c.pixel(34, 30).a;     // right edge pixel centre 0.5 inside
  EXPECT_GT(rim, 0.9f);
  EXPECT_FLOAT_EQ(c.pixel(35, 30).a, 0.f);
}

}  // namespace
}  // namespace engine
