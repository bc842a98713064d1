// Templates: node trees to objects, registered component types, error reports.
#include "engine/scene/instantiate.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/scene/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/rotation.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. The name passed here matters to the tests: it appears in the expected error
// messages, and its last segment names a root that has no name.
std::shared_ptr<const Template> parse(const char* text) {
  auto t = Template::parse("test/Tpl", text);
  EXPECT_TRUE(t);
  return t;
}

// A component type of a layer above, registered by name.
class Spinner : public Behaviour {
 public:
  float speed = 0;
  // Set from awake, so a test can tell whether the children already existed at that moment.
  bool awake_saw_child = false;
  const char* type_name() const override { return "Spinner"; }
  void load(const Fields& f) override {
    Component::load(f);
    f.read("speed", speed);
  }

 protected:
  void awake() override { awake_saw_child = game_object().find("Blade") != nullptr; }
};

class Instantiate : public testing::Test {
 protected:
  // The registry is shared by all tests in the process, so the type is added before each test and
  // dropped after it. Templates naming "Spinner" can be built only in between.
  void SetUp() override { ComponentRegistry::add<Spinner>("Spinner"); }
  void TearDown() override { ComponentRegistry::reset(); }
  Scene scene;
};

TEST_F(Instantiate, BuildsTheNodeTreeWithTransformsFlagsAndComponents) {
  // The root gives its layer by name and btnGO by number, and both forms must work. Spinner sits
  // on the root while the "Blade" it looks for is the last child, so an awake run as soon as the
  // component is made would miss it.
  auto t = parse(R"({
    "name": "Car", "tag": "Car", "layer": "Car", "position": [1, 2, 3], "euler": [0, 90, 0],
    "scale": [2, 2, 2],
    "components": [{"type": "BoxCollider", "size": [1, 0.5, 2], "centre": [0, 0.25, 0]},
                   {"type": "Spinner", "speed": 45}],
    "children": [
      {"name": "Canvas", "active": false, "children": [{"name": "btnGO", "layer": 5}]},
      {"name": "Blade", "components": [{"type": "MeshRenderer", "primitive": "extrude",
         "points": [[0, 0], [1, 0], [0, 1]], "depth": 0.2, "colour": "#FF000080"}]}
    ]})");
  auto& parent = scene.create("World");
  GameObject* car = instantiate(*t, &parent.transform());
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().parent(), &parent.transform());
  EXPECT_EQ(car->name(), "Car");
  EXPECT_EQ(car->tag(), "Car");
  EXPECT_EQ(car->layer(), Layers::kCar);
  // Template positions are local to the parent.
  EXPECT_EQ(car->transform().local_position(), Vec3(1, 2, 3));
  EXPECT_EQ(car->transform().local_scale(), Vec3(2, 2, 2));
  auto* box = car->get_component<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, Vec3(1, 0.5f, 2));
  auto* spin = car->get_component<Spinner>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->speed, 45);
  EXPECT_TRUE(spin->awake_saw_child);  // awake runs once the whole tree exists
  // The path runs through the inactive Canvas and still resolves. btnGO has no "active" field of
  // its own; it is inactive in the hierarchy only because of Canvas.
  GameObject* btn = scene.find("World/Car/Canvas/btnGO");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->layer(), Layers::kUI);
  EXPECT_FALSE(btn->active_in_hierarchy());
  auto* mesh = car->find("Blade")->get_component<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->primitive, Primitive::Extrude);
  EXPECT_EQ(mesh->points.size(), 3u);
  // The last two hex digits of the colour are alpha: 80 is 128 of 255, about 0.502. With no
  // material named, that alpha below 1 is enough to make the surface transparent.
  EXPECT_NEAR(mesh->colour.a, 128.f / 255.f, 1e-6f);
  EXPECT_TRUE(mesh->surface().transparent);
  // Two instances are independent objects; this one placed in world space under a parent.
  GameObject* second = instantiate(*t, Vec3(0, 1, 0), euler_to_quat({-90, 0, 0}), &parent.transform());
  EXPECT_NE(second, car);
  EXPECT_EQ(second->transform().parent(), &parent.transform());
  // The position and rotation passed in replace the template's (1, 2, 3) and its 90 degrees about
  // y, while its scale of 2 stays. Turning -90 degrees about x points forward (+z) straight up,
  // hence a forward y of 1.
  EXPECT_NEAR(second->transform().position().y, 1.f, 1e-5f);
  EXPECT_NEAR(second->transform().forward().y, 1.f, 1e-5f);
  EXPECT_EQ(second->transform().lossy_scale(), Vec3(2, 2, 2));
}

TEST_F(Instantiate, UnknownTypesAndMalformedFieldsAreLoggedAndSkipped) {
  auto t = parse(R"({
    "name": "Root", "position": "up", "layer": "NoSuchLayer", "colour": 1,
    "components": [{"type": "Imagee"}, {"size": 1},
                   {"type": "BoxCollider", "size": [1, 2], "centre": [0, 1, 0], "sise": 3},
                   {"type": "ParticleSystem", "bursts": [[0, -1]], "rate": 5}],
    "children": [{"name": "Ok"}]})");
  // Capturing starts after the parse, so the counts below cover only what building the objects
  // logs.
  LogCapture log;
  GameObject* root = instantiate(*t);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(
      log.contains(LogLevel::Error, "Template 'test/Tpl': unknown component type 'Imagee' on 'Root'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "needs a \"type\""));
  EXPECT_TRUE(log.contains(LogLevel::Error, "field 'position' is malformed"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "field 'layer' is malformed"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "field 'size' of BoxCollider on 'Root' is malformed"));
  // The burst's count of -1 is what makes this list malformed.
  EXPECT_TRUE(log.contains(LogLevel::Error, "field 'bursts' of ParticleSystem"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown field 'sise' of BoxCollider"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown field 'colour' on 'Root'"));
  // The six are the unknown type, the missing type, and the malformed position, layer, size and
  // bursts. The unknown fields "sise" and "colour" are warnings and do not count here.
  EXPECT_EQ(log.count(LogLevel::Error), 6u);
  // The rest is built: good fields of a component with a bad one are kept.
  auto* box = root->get_component<BoxCollider>();
  ASSERT_NE(box, nullptr);
  // A malformed field leaves the member at its default, here a unit size, and reading goes on with
  // the fields after it.
  EXPECT_EQ(box->size, Vec3(1));
  EXPECT_EQ(box->centre, Vec3(0, 1, 0));
  EXPECT_EQ(root->get_component<ParticleSystem>()->rate, 5);
  EXPECT_TRUE(root->get_component<ParticleSystem>()->bursts.empty());
  // The same holds for the object's own fields: "up" is no position, so the root stays at the
  // origin.
  EXPECT_EQ(root->transform().local_position(), Vec3(0));
  EXPECT_NE(root->find("Ok"), nullptr);
}

// A large template in two goes ends as the whole would: the part left out is nowhere (only the
// root's child of that name: a deeper one of the same name stays), then it is built at its place
// among the root's children and awakened with its own children there.
TEST_F(Instantiate, APartLeftOutIsBuiltLaterAtItsPlace) {
  // "Part" occurs twice, under A and directly under the root, and only the second may be left out.
  // It stands between A and C, so that building it later at the end of the list would show.
  auto t = parse(R"({"name": "World", "children": [
    {"name": "A", "children": [{"name": "Part"}]},
    {"name": "Part", "position": [1, 0, 0], "components": [{"type": "Spinner", "speed": 3}],
     "children": [{"name": "Blade"}]},
    {"name": "C"}]})");
  GameObject* root = instantiate_without(scene, *t, {"Part"});
  ASSERT_NE(root, nullptr);
  // Lists the root's direct children in sibling order, so the checks see a part's place as well as
  // its presence.
  auto names = [&] {
    std::vector<std::string> out;
    for (Transform* c : root->transform().children()) out.push_back(c->game_object().name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_NE(root->find("A/Part"), nullptr);
  // The root moves between the two steps to show that the part's position is taken relative to it:
  // (1, 0, 0) under (0, 5, 0) ends at (1, 5, 0) in the world.
  root->transform().set_position(Vec3(0, 5, 0));
  GameObject* part = instantiate_part(scene, *t, "Part", root->transform());
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "Part", "C"}));
  EXPECT_EQ(part->transform().position(), Vec3(1, 5, 0));
  auto* spin = part->get_component<Spinner>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->speed, 3.f);
  EXPECT_TRUE(spin->awake_saw_child);
  LogCapture log;
  // A name the template's root has no child for gives null and an error, and builds nothing.
  EXPECT_EQ(instantiate_part(scene, *t, "Nothing", root->transform()), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Template 'test/Tpl': no part 'Nothing' to build"));
}

TEST_F(Instantiate, NamesAndKindsOfTemplates) {
  // A root without a name takes the template's name.
  auto unnamed = parse(R"({"children": [{}]})");
  // The root takes only the last segment of "test/Tpl". The unnamed child does not inherit it and
  // gets the general default name instead.
  GameObject* o = instantiate(*unnamed);
  EXPECT_EQ(o->name(), "Tpl");
  EXPECT_EQ(o->transform().child(0)->game_object().name(), "GameObject");
  // Other kinds of JSON are not templates.
  EXPECT_EQ(Template::parse("x", R"({"kind": "material"})"), nullptr);
  // A top level that is not an object and text that is not valid JSON both give null. Leaving
  // "kind" out is accepted, as the other templates here do; if present, it must be "template".
  EXPECT_EQ(Template::parse("x", "[1, 2]"), nullptr);
  EXPECT_EQ(Template::parse("x", "{oops"), nullptr);
  EXPECT_NE(Template::parse("x", R"({"kind": "template"})"), nullptr);
}

TEST_F(Instantiate, RegisteredTypesCanBeReplacedAndReset) {
  EXPECT_TRUE(ComponentRegistry::contains("Spinner"));
  EXPECT_TRUE(ComponentRegistry::contains("MeshRenderer"));
  // TearDown resets once more after this, so a reset must also work when no extra type is
  // registered. It removes the added types and keeps the built-in ones such as Camera.
  ComponentRegistry::reset();
  EXPECT_FALSE(ComponentRegistry::contains("Spinner"));
  EXPECT_TRUE(ComponentRegistry::contains("Camera"));
  EXPECT_EQ(ComponentRegistry::create("Spinner"), nullptr);
}

TEST_F(Instantiate, MaterialsAreLoadedByName) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's directory.
  const fs::path root = fs::temp_directory_path() / ("curio_scene_mat_" + std::to_string(::getpid()));
  fs::create_directories(root / "Materials");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before anything loads it.
  std::ofstream(root / "Materials" / "Light.json")
      << R"({"kind": "material", "colour": [1, 1, 0.5], "unlit": true})";
  // The resource root is shared by the whole process, so the old value is kept here and put back
  // at the end; later tests would otherwise look in a directory that has been removed.
  const std::string old_root = Resources::root();
  Resources::set_root(root.string());
  auto t = parse(R"({"components": [{"type": "MeshRenderer", "material": "Light"},
                                    {"type": "MeshRenderer", "material": "Dark"}]})");
  LogCapture log;
  GameObject* o = instantiate(*t);
  std::vector<MeshRenderer*> meshes;
  o->get_components(meshes);
  // Both components are built although one material is missing. They come back in the template's
  // order, so index 0 is "Light" and index 1 is "Dark".
  ASSERT_EQ(meshes.size(), 2u);
  ASSERT_TRUE(meshes[0]->material());
  EXPECT_EQ(meshes[0]->material()->name, "Light");
  EXPECT_TRUE(meshes[0]->surface().unlit);
  EXPECT_FLOAT_EQ(meshes[0]->surface().colour.b, 0.5f);
  // A material that cannot be found leaves the component without one and is reported under its
  // full resource path.
  EXPECT_FALSE(meshes[1]->material());
  EXPECT_TRUE(log.contains(LogLevel::Error, "material 'Materials/Dark' not found"));
  Resources::set_root(old_root);
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine
