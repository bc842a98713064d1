// The shipped item art against the shipped item table: every view of every item kind has its
// pieces, under the names the views look up, with shapes the renderers can draw.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/res/resources.h"
#include "engine/scene/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_components.h"
#include "game/data/ref_item.h"
#include "game/model/model_startup.h"
#include "tests/common/game_fixture.h"

namespace curio {
namespace {

using engine::Vec2;
using nlohmann::json;

// One row of the item table, reduced to what the art checks need. Pieces are numbered from 1, and
// piece(n) joins name and number without a separator, as in TeaBowl1. Templates, sprites and piece
// files are all looked up by that string.
struct Kind {
  int index;
  std::string name;
  int pieces;
  std::string piece(int n) const { return name + std::to_string(n); }
};

// A file that can't be loaded gives a null json rather than an error, so callers assert
// is_object() before they read from it.
json LoadJson(const std::string& file) {
  auto bytes = engine::Resources::load_bytes(file);
  if (!bytes) return json();
  return engine::json_values::parse(std::string(bytes->begin(), bytes->end()));
}

// Each point is a pair of numbers, and at() throws if one is missing. The flip factor scales y
// alone, so -1 mirrors the outline and reverses its winding.
std::vector<Vec2> ReadPoints(const json& points, float flip = 1.f) {
  std::vector<Vec2> out;
  for (const json& p : points) out.emplace_back(p.at(0).get<float>(), flip * p.at(1).get<float>());
  return out;
}

// Shoelace sum, with the last point joined back to the first by the modulo. The unit square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and halves it to 1; the reverse order gives -1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line o-a the
// point b lies, and zero means that the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True for a proper crossing and also for a mere touch. For (0,0)-(2,2) against (0,2)-(2,0) the
// products are -4, 4, 4, -4: each segment has the other's ends on opposite sides, so they cross.
bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // A near-zero cross product only puts r on the endless line through p and q; the bounding box
  // test then confines it to the segment. Both have a small slack for float rounding.
  auto on = [](Vec2 p, Vec2 q, Vec2 r, float cr) {
    return std::abs(cr) < 1e-6f && std::min(p.x, q.x) <= r.x + 1e-6f && r.x <= std::max(p.x, q.x) + 1e-6f &&
           std::min(p.y, q.y) <= r.y + 1e-6f && r.y <= std::max(p.y, q.y) + 1e-6f;
  };
  // Reached when there is no proper crossing. Segments that still meet have an end of one lying on
  // the other, and this holds for overlapping segments in one line too, so testing the four ends
  // is enough.
  return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

// Empty when the outline is a simple polygon of positive area; else what is wrong with it.
std::string PolygonFault(const std::vector<Vec2>& p) {
  if (p.size() < 3) return "fewer than 3 points";
  // The absolute value accepts either winding. A symmetrical figure of eight, whose halves cancel
  // out, is already reported here.
  if (std::abs(SignedArea(p)) < 1e-6f) return "no area";
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The index wraps, so an outline closed by repeating its first point is a fault as well: with
    // four points, point 3 is compared with point 0.
    if (p[i] == p[(i + 1) % n]) return fmt::format("point {} repeated", i);
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share an end and would always count as touching, and the first and last
      // edge are neighbours too. For a quad this leaves just the pairs 0-2 and 1-3.
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      if (!adjacent && SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
        return fmt::format("edges {} and {} cross", i, j);
      }
    }
  }
  return "";
}

// Fixture that takes the item table as the truth: SetUp copies its rows to kinds, and each test
// compares some shipped art file with the names and counts derived from them. The static helpers
// walk raw template json, so most checks need no scene.
class ItemArt : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetGameProcess({}, std::make_unique<engine::MemoryPrefsStore>());
    // The tables have to be loaded before the loop below reads RefItem::cacheMap, or kinds would
    // not reflect them.
    LoadModelTables();
    for (const RefItem& r : RefItem::cacheMap) kinds.push_back({r.Index, r.Name, r.PieceCount});
    engine::register_ui_components();
  }

  // Name -> child names, for the children of a template node.
  static const json& Array(const json& node, const char* key) {
    // Static because the function returns a reference, which must outlive the call. A missing or
    // non-array field thus loops zero times in the callers.
    static const json empty = json::array();
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : empty;
  }
  static std::vector<std::string> ChildNames(const json& node) {
    std::vector<std::string> out;
    // Keeps file order, and a nameless child gives an empty string, so it still shows up as a
    // mismatch in the list comparisons.
    for (const json& c : Array(node, "children")) out.push_back(c.value("name", ""));
    return out;
  }
  // Returns the first match as a pointer into the given json, valid only while that document
  // lives, or null when no child has the name.
  static const json* Child(const json& node, const std::string& name) {
    for (const json& c : Array(node, "children")) {
      if (c.value("name", "") == name) return &c;
    }
    return nullptr;
  }
  // The component of that type; an empty object when there is none (a missing field then
  // throws, which the test reports as a failure).
  static const json& ComponentOf(const json& node, const std::string& type) {
    static const json none = json::object();
    for (const json& c : Array(node, "components")) {
      if (c.value("type", "") == type) return c;
    }
    return none;
  }

  // Every piece name of every kind, in table order.
  std::vector<std::string> AllPieceNames() const {
    std::vector<std::string> out;
    for (const Kind& k : kinds) {
      for (int n = 1; n <= k.pieces; ++n) out.push_back(k.piece(n));
    }
    return out;
  }

  std::vector<Kind> kinds;
};

// The table must have exactly 25 kinds, so adding or removing one means changing this number along
// with the art.
TEST_F(ItemArt, EveryKindOfTheTableHasItsPiecesInTheArt) {
  ASSERT_EQ(kinds.size(), 25u);
  const json art = LoadJson("art/items.json");
  ASSERT_TRUE(art.is_object());
  std::map<std::string, int> counts;
  for (const json& a : art.at("items"))
    counts[a.at("name").get<std::string>()] = static_cast<int>(a.at("pieces").size());
  for (const Kind& k : kinds) {
    // Fatal, because operator[] on the next line would otherwise insert a missing name with count
    // 0 and distort the size comparison at the end.
    ASSERT_TRUE(counts.count(k.name)) << k.name;
    EXPECT_EQ(counts[k.name], k.pieces) << k.name;
    EXPECT_GE(k.pieces, 1) << k.name;
  }
  // Every table kind was found above, so equal sizes also prove that the art has no kind unknown
  // to the table.
  EXPECT_EQ(counts.size(), kinds.size());
}

// The lists are compared as vectors, so a template fails on a missing, extra or misplaced child:
// the order must be that of the table, then of the piece number.
TEST_F(ItemArt, ModelTemplatesHoldOneChildPerPieceOfEveryKind) {
  const std::vector<std::string> names = AllPieceNames();
  const json model = LoadJson("Model/ItemModel.json");
  const json check = LoadJson("Model/CheckItem.json");
  ASSERT_TRUE(model.is_object());
  ASSERT_TRUE(check.is_object());
  ASSERT_TRUE(Child(model, "Dark") && Child(model, "Light"));
  EXPECT_EQ(ChildNames(*Child(model, "Dark")), names);
  EXPECT_EQ(ChildNames(*Child(model, "Light")), names);
  ASSERT_TRUE(Child(check, "Light"));
  EXPECT_EQ(ChildNames(*Child(check, "Light")), names);

  // Dark and light shapes of a piece share one place, the light one is the coloured sprite.
  for (const std::string& name : names) {
    const json* darkPiece = Child(*Child(model, "Dark"), name);
    const json* lightPiece = Child(*Child(model, "Light"), name);
    const json* checkPiece = Child(*Child(check, "Light"), name);
    if (!darkPiece || !lightPiece || !checkPiece) continue;  // the name lists above tell
    const json& dark = *darkPiece;
    const json& light = *lightPiece;
    // Compares the whole component as text. Object keys come out sorted, so their order in the
    // file doesn't matter, but 1 and 1.0 would count as different.
    EXPECT_EQ(ComponentOf(dark, "RectTransform").dump(), ComponentOf(light, "RectTransform").dump()) << name;
    EXPECT_EQ(ComponentOf(light, "Image").at("sprite"), "UI/Item/" + name);
    EXPECT_EQ(ComponentOf(dark, "Image").at("sprite"), "UI/Item/" + name + "_dark");
    EXPECT_EQ(ComponentOf(*checkPiece, "Image").at("sprite"), "UI/Item/" + name);
  }
}

TEST_F(ItemArt, AtlasHasTheWholePictureSilhouetteAndEveryPieceAtOneScale) {
  const json atlas = LoadJson("Atlas/UI/Item.json");
  ASSERT_TRUE(atlas.is_object());
  std::map<std::string, Vec2> sizes;
  for (const json& s : atlas.at("sprites")) {
    const std::string name = s.at("name");
    const Vec2 size(s.at("size").at(0).get<float>(), s.at("size").at(1).get<float>());
    // emplace refuses a name that is already there, which is how a duplicate sprite is noticed.
    EXPECT_TRUE(sizes.emplace(name, size).second) << "twice: " << name;
    EXPECT_TRUE(size.x >= 1 && size.y >= 1 && size.x <= 2048 && size.y <= 2048) << name;
    for (const json& shape : s.at("shapes")) {
      if (shape.at("type") == "polygon") {
        EXPECT_EQ(PolygonFault(ReadPoints(shape.at("points"))), "") << name;
      }
    }
  }
  std::set<std::string> got;
  // Names are gathered as a set so that one comparison with the expected set finds both missing
  // and stray sprites.
  for (const auto& [name, size] : sizes) got.insert(name);
  auto sizeOf = [&](const std::string& name) {
    auto it = sizes.find(name);
    // Stands for a missing sprite: a negative size can't equal that of a valid one, so a picture
    // without its dark twin fails the size comparison. If both are missing, the set comparison
    // tells.
    return it == sizes.end() ? Vec2(-1.f) : it->second;
  };
  std::set<std::string> expected;
  for (const Kind& k : kinds) {
    // Whole pictures are named by the table index, such as 101 and 101_dark, while pieces go by
    // kind name and number.
    const std::string whole = std::to_string(k.index);
    expected.insert(whole);
    expected.insert(whole + "_dark");
    EXPECT_EQ(sizeOf(whole), sizeOf(whole + "_dark")) << k.name;
    for (int n = 1; n <= k.pieces; ++n) {
      expected.insert(k.piece(n));
      expected.insert(k.piece(n) + "_dark");
      EXPECT_EQ(sizeOf(k.piece(n)), sizeOf(k.piece(n) + "_dark")) << k.piece(n);
    }
  }
  EXPECT_EQ(got, expected);

  // The search window's pieces draw the whole picture: each piece's UI size is its sprite at
  // the scale of the whole picture, and lies inside the picture's rectangle.
  const json model = LoadJson("Model/ItemModel.json");
  const json& rootRect = ComponentOf(model, "RectTransform");
  const Vec2 whole(rootRect.at("size").at(0).get<float>(), rootRect.at("size").at(1).get<float>());
  // UI units per atlas unit, taken from one picture and then required of all the others. If the
  // root were 400 wide and sprite 101 were 200, the scale would be 2, and a piece sprite 50 wide
  // would need a UI width of 100.
  const float scale = whole.x / sizeOf("101").x;
  for (const Kind& k : kinds) {
    EXPECT_NEAR(sizeOf(std::to_string(k.index)).x * scale, whole.x, 0.01f) << k.name;
    for (int n = 1; n <= k.pieces; ++n) {
      const json* piece = Child(*Child(model, "Light"), k.piece(n));
      ASSERT_NE(piece, nullptr) << k.piece(n);
      const json& rect = ComponentOf(*piece, "RectTransform");
      const Vec2 size(rect.at("size").at(0).get<float>(), rect.at("size").at(1).get<float>());
      const Vec2 pos(rect.at("anchored_position").at(0).get<float>(),
                     rect.at("anchored_position").at(1).get<float>());
      EXPECT_NEAR(size.x, sizeOf(k.piece(n)).x * scale, 0.05f) << k.piece(n);
      EXPECT_NEAR(size.y, sizeOf(k.piece(n)).y * scale, 0.05f) << k.piece(n);
      // Takes the position as the piece's centre, measured from the picture's centre. In a picture
      // 400 wide, a piece 100 wide may sit at x = 150, since 150 + 50 = 200, but not at 160. The
      // slack absorbs rounding.
      EXPECT_LE(std::abs(pos.x) + size.x / 2, whole.x / 2 + 0.05f) << k.piece(n);
      EXPECT_LE(std::abs(pos.y) + size.y / 2, whole.y / 2 + 0.05f) << k.piece(n);
    }
  }
}

TEST_F(ItemArt, RepairPiecesBuildAsExtrudedShapesWithACollider) {
  engine::Scene scene;
  // instantiate is given only the template, so the scene that receives the objects has to be made
  // current first.
  scene.make_current();
  engine::LogCapture log;
  for (const Kind& k : kinds) {
    for (int n = 1; n <= k.pieces; ++n) {
      const std::string path = "Item/Piece/" + k.piece(n);
      auto t = engine::Resources::load_template(path);
      ASSERT_TRUE(t) << path;
      engine::GameObject* piece = engine::instantiate(*t);
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->name(), k.piece(n));
      EXPECT_NE(piece->get_component<engine::BoxCollider>(), nullptr) << path;
      std::vector<engine::MeshRenderer*> meshes;
      piece->get_components_in_children(meshes, true);
      // An empty list would let the loop below pass without checking a thing.
      ASSERT_FALSE(meshes.empty()) << path;
      for (engine::MeshRenderer* m : meshes) {
        EXPECT_EQ(m->primitive, engine::Primitive::Extrude) << path;
        EXPECT_GT(m->depth, 0.f) << path;
        // Extrusion starts from this outline, so it is held to the same rule as the atlas
        // polygons: simple and with an area.
        EXPECT_EQ(PolygonFault(m->points), "") << path << " " << m->game_object().name();
      }
    }
  }
  // The capture has been open since before the first template was loaded, so a problem that is
  // merely logged during loading or building fails the test too.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(ItemArt, ModelTemplatesInstantiateWithEverySpriteFound) {
  // A stand-in atlas with the shipped sprite names (rasterising the real one is slow in debug
  // builds); the names are what this test is about.
  const json atlas = LoadJson("Atlas/UI/Item.json");
  json names = {{"sprites", json::array()}};
  for (const json& s : atlas.at("sprites"))
    names["sprites"].push_back({{"name", s.at("name")}, {"size", {1, 1}}, {"shapes", json::array()}});
  // Has to come before the templates are instantiated, so that their images can find their
  // sprites. The atlas key is the prefix of the sprite paths, as in UI/Item/ followed by the piece
  // name.
  ASSERT_TRUE(engine::Sprites::load_atlas_json("UI/Item", names.dump()));

  engine::Scene scene;
  scene.make_current();
  engine::LogCapture log;
  for (const char* path : {"Model/ItemModel", "Model/CheckItem"}) {
    auto t = engine::Resources::load_template(path);
    ASSERT_TRUE(t) << path;
    engine::GameObject* root = engine::instantiate(*t);
    ASSERT_NE(root, nullptr);
    std::vector<engine::Image*> images;
    root->get_components_in_children(images, true);
    // ItemModel has a dark and a light image per piece, CheckItem only a light one. The exact
    // count also rules out extra images elsewhere in the tree.
    EXPECT_EQ(images.size(), AllPieceNames().size() * (std::string(path) == "Model/ItemModel" ? 2 : 1));
    for (engine::Image* image : images) EXPECT_NE(image->sprite(), nullptr) << image->game_object().name();
  }
  engine::Sprites::clear();
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace curio
