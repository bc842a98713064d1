// Renders small scenes under Xvfb and checks pixels: lighting, text, culling, UI placement,
// transparency order.
#include <array>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/res/material.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "gl_test_window.h"

namespace engine {
namespace {

using test::GlTestWindow;
using test::Rgb;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.open(width_, height_)) GTEST_SKIP() << "no display for GL ES 3";
  }

  Camera& add_camera(Vec3 position, float depth = 0.f) {
    GameObject& o = scene_.create("Camera");
    o.transform().set_position(position);
    Camera& c = o.add_component<Camera>();
    c.depth = depth;
    c.clear_colour = kClear;
    return c;
  }

  MeshRenderer& add_mesh(const char* name, Primitive p, Vec3 position, Color colour, Vec3 scale = Vec3(1.f),
                         int layer = Layers::kDefault) {
    GameObject& o = scene_.create(name);
    o.transform().set_position(position);
    o.transform().set_local_scale(scale);
    o.set_layer(layer);
    MeshRenderer& m = o.add_component<MeshRenderer>();
    m.set_shape(p);
    m.colour = colour;
    return m;
  }

  static constexpr Color kClear{0.1f, 0.1f, 0.1f, 1.f};
  int width_ = GlTestWindow::kWidth, height_ = GlTestWindow::kHeight;
  Scene scene_;
  GlTestWindow window_;
};

struct LightCase {
  const char* name;
  Vec3 light_euler;
  float intensity;
  float ambient;
  float factor;  // ambient + intensity * cos(angle between the face normal and the light)
};

TEST_F(RenderTest, LitBoxFaceHasTheLambertColour) {
  const Color colour{0.8f, 0.5f, 0.25f, 1.f};
  const LightCase cases[] = {
      {"head-on", {0, 0, 0}, 0.5f, 0.2f, 0.7f},
      {"sixty degrees", {0, 60, 0}, 1.0f, 0.3f, 0.8f},
      {"from behind", {0, 180, 0}, 1.0f, 0.25f, 0.25f},
  };
  add_camera({0, 0, -5});
  add_mesh("Box", Primitive::Box, {0, 0, 0}, colour, Vec3(2.f));
  GameObject& lo = scene_.create("Light");
  Light& light = lo.add_component<Light>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lo.transform().set_local_euler_angles(c.light_euler);
    light.intensity = c.intensity;
    light.ambient = {c.ambient, c.ambient, c.ambient, 1.f};
    window_.render(scene_);
    Rgb expected = test::rgb_of({colour.r * c.factor, colour.g * c.factor, colour.b * c.factor});
    EXPECT_TRUE(test::near(window_.pixel(100, 100), expected))
        << window_.pixel(100, 100) << " want " << expected;
    EXPECT_TRUE(test::near(window_.pixel(2, 2), test::rgb_of(kClear))) << window_.pixel(2, 2);
  }
}

TEST_F(RenderTest, UnlitMaterialShowsItsColourAndSphereIsRound) {
  add_camera({0, 0, -5});
  MeshRenderer& m = add_mesh("Ball", Primitive::Sphere, {0, 0, 0}, {}, Vec3(2.f));
  auto mat = std::make_shared<Material>();
  mat->colour = {0.2f, 0.6f, 0.9f, 1.f};
  mat->unlit = true;
  m.set_material(mat);
  GameObject& lo = scene_.create("Light");
  lo.add_component<Light>().intensity = 1.f;
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(100, 100), test::rgb_of(mat->colour)));
  // Radius 1 seen from 5 away under a 60 degree view: tan(asin(1 / 5)) / tan(30) * 100, about
  // 35 pixels. Check both axes, inside and outside, away from the faceted rim.
  for (auto [dx, dy] : {std::pair{28, 0}, {-28, 0}, {0, 28}, {0, -28}})
    EXPECT_TRUE(test::near(window_.pixel(100 + dx, 100 + dy), test::rgb_of(mat->colour)));
  for (auto [dx, dy] : {std::pair{42, 0}, {-42, 0}, {0, 42}, {0, -42}})
    EXPECT_TRUE(test::near(window_.pixel(100 + dx, 100 + dy), test::rgb_of(kClear)));
}

TEST_F(RenderTest, SameMeshesDrawInOneCallWithTheirOwnColoursAndMirrors) {
  add_camera({0, 0, -5});
  const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    // The middle box is mirrored on x: its faces must still face outwards.
    Vec3 scale(i == 1 ? -0.9f : 0.9f, 0.9f, 0.9f);
    add_mesh("Box", Primitive::Box, {static_cast<float>(i - 1) * 1.2f, 0, 0}, colours[i], scale);
  }
  // Head-on light: front faces get ambient + diffuse = 1, the inner back faces only 0.5.
  Light& light = scene_.create("Light").add_component<Light>();
  light.intensity = 0.5f;
  light.ambient = {0.5f, 0.5f, 0.5f, 1.f};
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(54, 100), {255, 0, 0})) << window_.pixel(54, 100);
  EXPECT_TRUE(test::near(window_.pixel(100, 100), {0, 255, 0})) << window_.pixel(100, 100);
  EXPECT_TRUE(test::near(window_.pixel(146, 100), {0, 0, 255})) << window_.pixel(146, 100);
  EXPECT_EQ(window_.renderer().stats().meshes, 3);
  EXPECT_EQ(window_.renderer().stats().draw_calls, 2);  // plain and mirrored
}

TEST_F(RenderTest, EqualOutlinesShareAMeshAndFollowShapeChanges) {
  add_camera({0, 0, -5});
  const std::vector<Vec2> square = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}};
  MeshRenderer* pieces[2];
  for (int i = 0; i < 2; ++i) {
    pieces[i] = &add_mesh("Piece", Primitive::Box, {i ? 1.2f : -1.2f, 0, 0}, {1, 1, 0, 1});
    pieces[i]->set_shape(Primitive::Extrude, square, 0.2f);
  }
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(54, 100), {255, 255, 0}));
  EXPECT_TRUE(test::near(window_.pixel(146, 100), {255, 255, 0}));
  EXPECT_EQ(window_.renderer().stats().draw_calls, 1);
  // A new outline on one piece: a thin bar along the top, away from its centre.
  pieces[1]->set_shape(Primitive::Extrude, {{-0.4f, 0.3f}, {0.4f, 0.3f}, {0.4f, 0.4f}, {-0.4f, 0.4f}}, 0.2f);
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(54, 100), {255, 255, 0}));
  EXPECT_TRUE(test::near(window_.pixel(146, 100), test::rgb_of(kClear)));
  EXPECT_EQ(window_.renderer().stats().draw_calls, 2);
}

struct CullCase {
  const char* name;
  LayerMask first_mask;
  bool second_camera;  // a camera drawing only "Repair", on top
  bool left_drawn, right_drawn;
};

TEST_F(RenderTest, CullingMasksAndLayersHideWhatTheyShould) {
  const CullCase cases[] = {
      {"default only", Layers::bit(Layers::kDefault), false, true, false},
      {"repair only", Layers::mask({"Repair"}), false, false, true},
      {"everything", Layers::kAll, false, true, true},
      {"second camera adds repair", Layers::bit(Layers::kDefault), true, true, true},
      {"ui layer sees neither", Layers::mask({"UI"}), false, false, false},
  };
  const Color white{1, 1, 1, 1};
  Camera& first = add_camera({0, 0, -5});
  Camera& second = add_camera({0, 0, -5}, 1.f);
  second.clear_flags = ClearFlags::DepthOnly;
  second.culling_mask = Layers::mask({"Repair"});
  add_mesh("Left", Primitive::Box, {-1.2f, 0, 0}, white, Vec3(1.f), Layers::kDefault);
  add_mesh("Right", Primitive::Box, {1.2f, 0, 0}, white, Vec3(1.f), Layers::kRepair);
  // Left box centre: x = 100 - 1.2 / (5 - 0.5) / tan(30) * 100, about 54 px.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    first.culling_mask = c.first_mask;
    second.set_enabled(c.second_camera);
    window_.render(scene_);
    EXPECT_EQ(!test::near(window_.pixel(54, 100), test::rgb_of(kClear)), c.left_drawn);
    EXPECT_EQ(!test::near(window_.pixel(146, 100), test::rgb_of(kClear)), c.right_drawn);
  }
  // An inactive object is not drawn either.
  first.culling_mask = Layers::kAll;
  scene_.find("Left")->set_active(false);
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(54, 100), test::rgb_of(kClear)));
}

TEST_F(RenderTest, TransparentThingsBlendBackToFront) {
  add_camera({0, 0, -5});
  auto glass = [](Color c) {
    auto m = std::make_shared<Material>();
    m->colour = c;
    m->unlit = true;
    m->transparent = true;
    return m;
  };
  // Added near first, so drawing in creation order would get it wrong.
  add_mesh("Near", Primitive::Box, {0, 0, 0}, {}, Vec3(1.f)).set_material(glass({1, 0, 0, 0.5f}));
  add_mesh("Far", Primitive::Box, {0, 0, 2}, {}, Vec3(4.f)).set_material(glass({0, 0, 1, 0.5f}));
  window_.render(scene_);
  // Far blue over the clear colour, then near red over that.
  Color far{0.5f * 0.f + 0.5f * kClear.r, 0.5f * 0.f + 0.5f * kClear.g, 0.5f + 0.5f * kClear.b};
  Rgb expected = test::rgb_of({0.5f + 0.5f * far.r, 0.5f * far.g, 0.5f * far.b});
  EXPECT_TRUE(test::near(window_.pixel(100, 100), expected, 4))
      << window_.pixel(100, 100) << " want " << expected;
}

TEST_F(RenderTest, WorldTextDrawsGlyphsRightOfALeftAlignedOrigin) {
  Camera& cam = add_camera({0, 0, -5});
  cam.orthographic = true;
  cam.orthographic_size = 2.f;  // 200 px = 4 units: 50 px per unit
  GameObject& o = scene_.create("Label");
  TextLabel& label = o.add_component<TextLabel>();
  label.text = "HHH";
  label.font_size = 0.8f;  // 40 px
  label.align = TextAlign::Left;
  label.colour = {1, 1, 1, 1};
  window_.render(scene_);
  Rgb bg = test::rgb_of(kClear);
  EXPECT_GT(window_.count_differing(100, 80, 199, 120, bg), 200);  // glyph strokes
  EXPECT_EQ(window_.count_differing(0, 0, 97, 199, bg), 0);        // nothing left of the origin
  EXPECT_EQ(window_.count_differing(98, 0, 199, 75, bg), 0);       // nor far above or below
  EXPECT_EQ(window_.count_differing(98, 125, 199, 199, bg), 0);
  EXPECT_GT(window_.renderer().stats().glyphs, 2);

  label.align = TextAlign::Right;
  window_.render(scene_);
  EXPECT_EQ(window_.count_differing(103, 0, 199, 199, bg), 0);
  EXPECT_GT(window_.count_differing(0, 80, 100, 120, bg), 200);
}

TEST_F(RenderTest, WorldTextWithATextIdDrawsTheTablesTextOfTheCurrentLanguage) {
  Camera& cam = add_camera({0, 0, -5});
  cam.orthographic = true;
  cam.orthographic_size = 2.f;
  TextLabel& label = scene_.create("Label").add_component<TextLabel>();
  label.text = "HHH";
  label.text_id = "test.sign";
  label.font_size = 0.8f;
  label.colour = {1, 1, 1, 1};
  const struct {
    const char* language;
    const char* shown;  // nullptr: the table lacks the id
    int glyphs;
  } cases[] = {{"xx", "H", 1}, {"yy", "HH", 2}, {"zz", nullptr, 3}};
  for (const auto& c : cases) {
    TextTable::Map texts;
    if (c.shown) texts["test.sign"] = c.shown;
    TextTable::set(c.language, std::move(texts));
    window_.render(scene_);
    EXPECT_EQ(window_.renderer().stats().glyphs, c.glyphs) << c.language;
  }
  TextTable::reset();
}

TEST_F(RenderTest, SpritesAndParticlesDrawOnTheirLayers) {
  add_camera({0, 0, -5});
  ASSERT_TRUE(Sprites::load_atlas_json("RenderTest", R"({"sprites": [{"name": "cyan", "size": [16, 16],
                      "shapes": [{"type": "rect", "rect": [0, 0, 16, 16], "fill": "#00FFFF"}]}]})"));
  GameObject& so = scene_.create("Sprite");
  SpriteRenderer& sprite = so.add_component<SpriteRenderer>();
  sprite.atlas = "RenderTest";
  sprite.sprite = "cyan";
  sprite.size = {1.f, 1.f};
  sprite.colour = {1, 0.5f, 1, 1};  // tints the cyan picture
  so.transform().set_position({-1.2f, 0, 0});
  GameObject& po = scene_.create("Sparks");
  po.transform().set_position({1.2f, 0, 0});
  ParticleSystem& ps = po.add_component<ParticleSystem>();
  ps.start_speed = 0.f;
  ps.lifetime = 10.f;
  ps.rate = 0.f;
  ps.start_size = ps.end_size = 0.8f;
  ps.start_colour = ps.end_colour = {1, 1, 0, 1};
  ps.emit(3);
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(54, 100), {0, 128, 255})) << window_.pixel(54, 100);
  EXPECT_TRUE(test::near(window_.pixel(146, 100), {255, 255, 0}, 8)) << window_.pixel(146, 100);

  po.set_layer(Layers::kFX);
  scene_.cameras()[0]->culling_mask = ~Layers::bit(Layers::kFX);
  ps.clear();
  window_.render(scene_);
  EXPECT_TRUE(test::near(window_.pixel(146, 100), test::rgb_of(kClear)));
}

TEST_F(RenderTest, WorldCanvasIsHiddenBy3DThingsInFront) {
  add_camera({0, 0, -5});
  GameObject& canvas = scene_.create("WorldCanvas");
  canvas.transform().set_local_scale(Vec3(0.02f));  // 100 units: 2 world units
  Canvas& c = canvas.add_component<Canvas>();
  c.set_mode(CanvasMode::World);
  c.set_world_size({100.f, 100.f});
  GameObject& panel = scene_.create("Panel", &canvas.transform());
  panel.add_component<RectTransform>().stretch_to_parent();
  panel.add_component<Image>().set_color({1, 0, 0, 1});
  // A white box between the camera and the right half of the panel.
  add_mesh("Blocker", Primitive::Box, {0.6f, 0, -1}, {1, 1, 1, 1}, Vec3(0.8f));
  window_.render(scene_);
  // Panel: 2 units at distance 5 -> about 35 px each side of the centre.
  EXPECT_TRUE(test::near(window_.pixel(75, 100), {255, 0, 0})) << window_.pixel(75, 100);
  EXPECT_TRUE(test::near(window_.pixel(114, 100), {255, 255, 255})) << window_.pixel(114, 100);
  EXPECT_TRUE(test::near(window_.pixel(100, 60), test::rgb_of(kClear)));
}

class UiRenderTest : public RenderTest {
 protected:
  UiRenderTest() {
    width_ = 375;  // half a pixel per reference unit (a 9:16 screen fits the layout's width)
    height_ = 667;
  }
  // An 8 x 8 texture drawn 160 px square at the top-left corner: 20 px a texel row.
  UiTexture& ShowRowTexture(const char* name) {
    const UiTextureId id = UiTextures::create(name, 8, 8);
    UiTexture& tex = *UiTextures::get(id);
    tex.linear_filter = false;
    rowSprite_.texture = id;
    rowSprite_.pixel_size = Vec2(8, 8);
    GameObject& canvas = scene_.create("Canvas");
    canvas.add_component<Canvas>();
    GameObject& panel = scene_.create("Panel", &canvas.transform());
    RectTransform& rt = panel.add_component<RectTransform>();
    rt.set_anchors({0, 1}, {0, 1});
    rt.set_pivot({0, 1});
    rt.set_anchored_position({0, 0});
    rt.set_size_delta({320, 320});
    panel.add_component<Image>().set_sprite(&rowSprite_);
    return tex;
  }
  static void Paint(UiTexture& tex, int top, int bottom, std::array<std::uint8_t, 4> rgba) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 8; ++x)
        std::memcpy(&tex.rgba[static_cast<std::size_t>(y * 8 + x) * 4], rgba.data(), 4);
  }
  // A texel row's colour at the centre of its 20-pixel band.
  Rgb Row(int r) { return window_.pixel(80, r * 20 + 10); }
  Sprite rowSprite_;
};

TEST_F(UiRenderTest, ImageAtATopLeftAnchorLandsOnItsPixelRect) {
  add_camera({0, 0, -5});
  GameObject& canvas = scene_.create("Canvas");
  canvas.add_component<Canvas>();
  GameObject& panel = scene_.create("Panel", &canvas.transform());
  RectTransform& rt = panel.add_component<RectTransform>();
  rt.set_anchors({0, 1}, {0, 1});
  rt.set_pivot({0, 1});
  rt.set_anchored_position({40, -60});
  rt.set_size_delta({160, 80});
  Image& image = panel.add_component<Image>();
  image.set_color({1, 0, 0, 1});
  window_.render(scene_);
  // Units to pixels: x 40..200 -> 20..100, y 60..140 down from the top -> 30..70.
  Rgb red{255, 0, 0};
  Rgb bg = test::rgb_of(kClear);
  EXPECT_TRUE(test::near(window_.pixel(21, 31), red));
  EXPECT_TRUE(test::near(window_.pixel(98, 68), red));
  EXPECT_TRUE(test::near(window_.pixel(18, 50), bg));
  EXPECT_TRUE(test::near(window_.pixel(102, 50), bg));
  EXPECT_TRUE(test::near(window_.pixel(60, 28), bg));
  EXPECT_TRUE(test::near(window_.pixel(60, 72), bg));
  EXPECT_EQ(window_.count_differing(0, 0, 374, 666, bg, 8), 80 * 40);
}

TEST_F(UiRenderTest, ImageTurnedAboutYShowsItsForeshortenedWidth) {
  add_camera({0, 0, -5});
  GameObject& canvas = scene_.create("Canvas");
  canvas.add_component<Canvas>();
  GameObject& card = scene_.create("Card", &canvas.transform());
  RectTransform& rt = card.add_component<RectTransform>();
  rt.set_size_delta({400, 200});  // centred: 200 x 100 pixels around (187, 333)
  card.add_component<Image>().set_color({1, 0, 0, 1});
  const Rgb bg = test::rgb_of(kClear);
  // cos 60 = 0.5: half its width, whole height; nothing cut off where its edges leave z = 0.
  for (float y_turn : {60.f, -60.f, 240.f}) {
    card.transform().set_local_euler_angles({0.f, y_turn, 0.f});
    window_.render(scene_);
    const int painted = window_.count_differing(0, 0, 374, 666, bg, 8);
    EXPECT_NEAR(painted, 100 * 100, 300) << y_turn;
    EXPECT_TRUE(test::near(window_.pixel(140, 333), Rgb{255, 0, 0})) << y_turn;
    EXPECT_TRUE(test::near(window_.pixel(234, 290), Rgb{255, 0, 0})) << y_turn;
    EXPECT_TRUE(test::near(window_.pixel(130, 333), bg)) << y_turn;
  }
}

// A texture changed in some rows (a glyph, a picture drawn late) is sent again by those rows
// only: what changed shows, and the rows around it keep what was sent before.
TEST_F(UiRenderTest, ChangedRowsOfATextureReachTheScreenAndTheRestStays) {
  add_camera({0, 0, -5});
  UiTexture& tex = ShowRowTexture("rows");
  const auto paint = [&tex](int top, int bottom, std::array<std::uint8_t, 4> rgba) {
    Paint(tex, top, bottom, rgba);
  };
  const auto row = [this](int r) { return Row(r); };
  paint(0, 8, {255, 0, 0, 255});
  tex.mark_dirty();
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(0), {255, 0, 0})) << row(0);
  EXPECT_TRUE(test::near(row(7), {255, 0, 0})) << row(7);
  paint(4, 8, {0, 0, 255, 255});
  tex.mark_dirty_rows(4, 8);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(3), {255, 0, 0})) << row(3);
  EXPECT_TRUE(test::near(row(4), {0, 0, 255})) << row(4);
  EXPECT_TRUE(test::near(row(7), {0, 0, 255})) << row(7);
  // Two changes before the next frame send both.
  paint(0, 1, {0, 255, 0, 255});
  tex.mark_dirty_rows(0, 1);
  paint(6, 7, {255, 255, 255, 255});
  tex.mark_dirty_rows(6, 7);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(0), {0, 255, 0})) << row(0);
  EXPECT_TRUE(test::near(row(2), {255, 0, 0})) << row(2);
  EXPECT_TRUE(test::near(row(5), {0, 0, 255})) << row(5);
  EXPECT_TRUE(test::near(row(6), {255, 255, 255})) << row(6);
  EXPECT_TRUE(test::near(row(7), {0, 0, 255})) << row(7);
  UiTextures::remove(rowSprite_.texture);
}

// A mostly empty texture (an atlas at start) is first sent down to its last used row; rows
// filled later reach the screen, also after the whole was redone in place (a repack).
TEST_F(UiRenderTest, RowsOfATextureUsedLaterReachTheScreen) {
  add_camera({0, 0, -5});
  UiTexture& tex = ShowRowTexture("later");
  const auto paint = [&tex](int top, int bottom, std::array<std::uint8_t, 4> rgba) {
    Paint(tex, top, bottom, rgba);
  };
  const auto row = [this](int r) { return Row(r); };
  const Rgb bg = test::rgb_of(kClear);
  paint(0, 3, {255, 0, 0, 255});
  tex.mark_dirty(3);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(2), {255, 0, 0})) << row(2);
  EXPECT_TRUE(test::near(row(4), bg)) << row(4);
  paint(6, 8, {0, 0, 255, 255});
  tex.mark_dirty_rows(6, 8);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(2), {255, 0, 0})) << row(2);
  EXPECT_TRUE(test::near(row(4), bg)) << row(4);
  EXPECT_TRUE(test::near(row(7), {0, 0, 255})) << row(7);
  // Redone in place: the top rows green, the rest cleared; then row 5 is drawn alone.
  paint(0, 8, {0, 0, 0, 0});
  paint(0, 2, {0, 255, 0, 255});
  tex.mark_dirty(2);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(1), {0, 255, 0})) << row(1);
  paint(5, 6, {255, 255, 255, 255});
  tex.mark_dirty_rows(5, 6);
  window_.render(scene_);
  EXPECT_TRUE(test::near(row(5), {255, 255, 255})) << row(5);
  EXPECT_TRUE(test::near(row(7), bg)) << row(7);
  UiTextures::remove(rowSprite_.texture);
}

}  // namespace

}  // namespace engine

namespace engine {
namespace {

TEST_F(UiRenderTest, UiTextGlyphsStayInsideTheirRect) {
  add_camera({0, 0, -5});
  GameObject& canvas = scene_.create("Canvas");
  canvas.add_component<Canvas>();
  GameObject& label = scene_.create("Label", &canvas.transform());
  RectTransform& rt = label.add_component<RectTransform>();
  rt.set_anchors({0, 1}, {0, 1});
  rt.set_pivot({0, 1});
  rt.set_anchored_position({20, -20});
  rt.set_size_delta({300, 60});
  Text& text = label.add_component<Text>();
  text.set_text("Hello");
  text.set_font_size(40.f);
  text.set_color({1, 1, 1, 1});
  window_.render(scene_);
  // Units to pixels (0.5 each): the rect spans x 10..160, y 10..40 from the top-left.
  Rgb bg = test::rgb_of(kClear);
  EXPECT_GT(window_.count_differing(10, 10, 160, 40, bg), 100);
  EXPECT_EQ(window_.count_differing(0, 0, 374, 7, bg), 0);
  EXPECT_EQ(window_.count_differing(0, 43, 374, 499, bg), 0);
  EXPECT_EQ(window_.count_differing(0, 0, 7, 499, bg), 0);
  EXPECT_GT(window_.renderer().stats().glyphs, 4);
}

// A program handed over and asked about later: a sound one links and is usable, a broken one
// is told (which half, with the compiler's text) only when asked, and nothing is left behind.
TEST_F(RenderTest, ShaderOutcomeIsToldWhenAsked) {
  constexpr const char* kVs = "layout(location = 0) in vec3 p; void main() { gl_Position = vec4(p, 1.0); }";
  constexpr const char* kFs = "out vec4 c; uniform vec4 u_c; void main() { c = u_c; }";
  struct Case {
    const char* vs;
    const char* fs;
    bool ok;
    const char* told;
  };
  const Case cases[] = {
      {kVs, kFs, true, ""},
      {kVs, "out vec4 c; void main() { c = missing; }", false, "probe (fragment) does not compile"},
      {"void main() { gl_Position = nothing; }", kFs, false, "probe (vertex) does not compile"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ShaderProgram program;
    program.begin("probe", c.vs, c.fs);
    EXPECT_FALSE(log.contains(LogLevel::Error, "probe")) << c.told;  // not asked yet
    EXPECT_EQ(program.finish(), c.ok) << c.told;
    EXPECT_EQ(program.id() != 0, c.ok) << c.told;
    if (c.ok) {
      EXPECT_GE(program.uniform("u_c"), 0);
      EXPECT_TRUE(program.finish());  // asking again changes nothing
    } else {
      EXPECT_TRUE(log.contains(LogLevel::Error, c.told)) << c.told;
    }
  }
}

}  // namespace
}  // namespace engine
