// What a press in the warehouse takes when things lie one behind another along its ray.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/scene/ware_house_hits.h"

namespace curio {
namespace {

TEST(WareHousePick, JunkAndMoneyGiveWayToAPieceBehindButABoxStillHidesIt) {
  struct Case {
    const char* front;  // tag of what lies nearer the camera, on its layer
    int frontLayer;
    bool piece;        // a piece lies behind it
    const char* want;  // what the press takes
  };
  const Case cases[] = {
      {"Sundries", engine::Layers::kWareHouse, true, "behind"},
      {"Money", engine::Layers::kWareHouse, true, "behind"},
      {"Box", engine::Layers::kBox, true, "front"},
      {"Sundries", engine::Layers::kWareHouse, false, "front"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.front) + (c.piece ? " before a piece" : " alone"));
    engine::Scene scene;
    auto place = [&scene](const char* name, const char* tag, int layer, float z) -> engine::GameObject& {
      engine::GameObject& o = scene.create(name);
      o.set_tag(tag);
      o.set_layer(layer);
      o.transform().set_position({0.f, 0.f, z});
      o.add_component<engine::BoxCollider>().size = engine::Vec3(0.3f);
      return o;
    };
    place("front", c.front, c.frontLayer, 2.f);
    if (c.piece) place("behind", "ItemPiece", engine::Layers::kPiece, 3.f);
    const auto hit = WareHouseHits::Pick(scene, engine::Ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.want);
  }
}

}  // namespace
}  // namespace curio
