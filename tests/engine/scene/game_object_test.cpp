// Scene objects: path lookup, active flags, layers, components by type.
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// World/{Car/{Canvas/{btnGO}}, Map, Car} (the second "Car" must never win).
struct World {
  // Members initialise in declaration order, so the scene must come before the objects it creates,
  // and each parent before the children that take its transform. The order of the two "Car" lines
  // also matters: lookup has to return the one created first.
  Scene scene;
  GameObject& world = scene.create("World");
  GameObject& car = scene.create("Car", &world.transform());
  GameObject& canvas = scene.create("Canvas", &car.transform());
  GameObject& btn = scene.create("btnGO", &canvas.transform());
  GameObject& map = scene.create("Map", &world.transform());
  GameObject& car2 = scene.create("Car", &world.transform());
};

TEST(GameObject, FindsDescendantsBySlashSeparatedPath) {
  World w;
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Each segment must name a direct child of the object reached so far, so "Canvas" and
  // "Car/btnGO" fail because they skip a level. An empty path gives the object itself, while an
  // empty segment in the middle or at the end matches nothing.
  const Case cases[] = {
      {"Car/Canvas/btnGO", &w.btn},
      {"Car", &w.car},
      {"Map", &w.map},
      {"", &w.world},
      {"Canvas", nullptr},
      {"Car/btnGO", nullptr},
      {"Car//Canvas", nullptr},
      {"Car/Canvas/", nullptr},
      {"Nope/Canvas", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(w.world.find(c.path), c.expected);
  }
  // The scene's lookup starts at its root objects, so the path has to include "World"; a bare
  // "Car" is no root and gives null.
  EXPECT_EQ(w.scene.find("World/Car/Canvas/btnGO"), &w.btn);
  EXPECT_EQ(w.scene.find("World"), &w.world);
  EXPECT_EQ(w.scene.find("Car"), nullptr);
  // Unlike find, this takes a bare name and reaches any depth: btnGO lies three levels below
  // World.
  EXPECT_EQ(w.world.transform().find_descendant("btnGO"), &w.btn.transform());
  // Inactive objects are found too.
  w.canvas.set_active(false);
  EXPECT_EQ(w.scene.find("World/Car/Canvas/btnGO"), &w.btn);
}

TEST(GameObject, ActiveInHierarchyNeedsEveryAncestorActive) {
  World w;
  EXPECT_TRUE(w.btn.active_in_hierarchy());
  // Switching an ancestor off leaves btn's own flag alone; only the combined answer changes, for
  // everything below car but not for its sibling map.
  w.car.set_active(false);
  EXPECT_TRUE(w.btn.active_self());
  EXPECT_FALSE(w.btn.active_in_hierarchy());
  EXPECT_FALSE(w.canvas.active_in_hierarchy());
  EXPECT_TRUE(w.map.active_in_hierarchy());
  w.car.set_active(true);
  w.btn.set_active(false);
  EXPECT_FALSE(w.btn.active_in_hierarchy());
  EXPECT_TRUE(w.canvas.active_in_hierarchy());
}

TEST(GameObject, ComponentsByTypeInSelfChildrenAndParents) {
  World w;
  auto& label = w.btn.add_component<TextLabel>();
  auto& mesh = w.car.add_component<MeshRenderer>();
  EXPECT_EQ(w.btn.get_component<TextLabel>(), &label);
  EXPECT_EQ(w.btn.get_component<Component>(), &label);  // base types match
  EXPECT_EQ(w.btn.get_component<MeshRenderer>(), nullptr);
  // The existing label must come back; the count of one on the next line shows that no second was
  // added.
  EXPECT_EQ(&w.btn.get_or_add_component<TextLabel>(), &label);
  EXPECT_EQ(w.btn.components().size(), 1u);
  EXPECT_EQ(w.world.get_component_in_children<TextLabel>(), &label);
  // The mesh sits on car, two levels above btn. map is car's sibling, so nothing on its own way up
  // holds one.
  EXPECT_EQ(w.btn.get_component_in_parent<MeshRenderer>(), &mesh);
  EXPECT_EQ(w.map.get_component_in_parent<MeshRenderer>(), nullptr);
  EXPECT_EQ(w.scene.find_object_of_type<TextLabel>(), &label);
  // Inactive objects are skipped unless asked for.
  w.canvas.set_active(false);
  EXPECT_EQ(w.world.get_component_in_children<TextLabel>(), nullptr);
  EXPECT_EQ(w.world.get_component_in_children<TextLabel>(true), &label);
  EXPECT_EQ(w.scene.find_object_of_type<TextLabel>(), nullptr);
  EXPECT_EQ(w.scene.find_object_of_type<TextLabel>(true), &label);
  std::vector<MeshRenderer*> meshes;
  w.car2.add_component<MeshRenderer>();
  // Collects from car and car2. The inactive canvas holds no MeshRenderer of its own, so it does
  // not lower the count.
  w.world.get_components_in_children(meshes);
  EXPECT_EQ(meshes.size(), 2u);
  // Answers are remembered per object: a component added later is still found, and the
  // first match stays first.
  auto& late = w.btn.add_component<MeshRenderer>();
  // The lookup of this type on btn gave null earlier in the test, so adding a component must also
  // drop a remembered miss.
  EXPECT_EQ(w.btn.get_component<MeshRenderer>(), &late);
  EXPECT_EQ(w.btn.get_component<Component>(), &label);
}

TEST(GameObject, LayersByNameAndRange) {
  EXPECT_EQ(Layers::index("Default"), 0);
  EXPECT_EQ(Layers::index("UI"), 5);
  EXPECT_EQ(Layers::index("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::index("Repair"), Layers::kRepair);
  EXPECT_EQ(Layers::name(Layers::kRepair), "Repair");
  EXPECT_EQ(Layers::index("nope"), -1);
  EXPECT_EQ(Layers::index(""), -1);
  // Default is bit 0 and UI is bit 5, so the mask is 1 + 32 = 33; the unknown name adds no bit.
  EXPECT_EQ(Layers::mask({"Default", "UI", "nope"}), 0b100001u);
  EXPECT_FALSE(Layers::contains(Layers::kDefaultRaycast, Layers::kIgnoreRaycast));

  World w;
  LogCapture log;
  // 40 is outside the layer range: the call logs one error and the layer stays at 0.
  w.car.set_layer(40);
  EXPECT_EQ(w.car.layer(), 0);
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  w.car.set_layer_recursively(Layers::kRepair);
  EXPECT_EQ(w.btn.layer(), Layers::kRepair);
  EXPECT_EQ(w.map.layer(), 0);
}

}  // namespace
}  // namespace engine
