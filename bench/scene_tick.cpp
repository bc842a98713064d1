// Scene figures: ticking 1000 behaviours, recomputing world matrices, ray casts over 200
// colliders.
#include <benchmark/benchmark.h>

#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// Turns its object a little every frame, as the scene's spinners and walkers do.
class Turner : public Behaviour {
 protected:
  void update(float dt) override {
    Vec3 e = transform().local_euler_angles();
    e.y += 30.f * dt;
    transform().set_local_euler_angles(e);
  }
};

// 10 groups x 10 rooms x 10 objects = 1000 behaviours, three levels deep.
void build_objects(Scene& scene, Transform*& top) {
  auto& world = scene.create("World");
  top = &world.transform();
  for (int g = 0; g < 10; ++g) {
    auto& group = scene.create("g", &world.transform());
    group.transform().set_local_position({g * 3.f, 0, 0});
    for (int r = 0; r < 10; ++r) {
      auto& room = scene.create("r", &group.transform());
      room.transform().set_local_position({0, 0, r * 3.f});
      for (int i = 0; i < 10; ++i) {
        auto& o = scene.create("o", &room.transform());
        o.transform().set_local_position({i * 0.2f, 0, 0});
        o.add_component<Turner>();
      }
    }
  }
}

void BM_TickThousandBehaviours(benchmark::State& state) {
  Scene scene;
  Transform* top = nullptr;
  build_objects(scene, top);
  for (auto _ : state) {
    scene.tick(1.f / 60.f);
    scene.flush_destroyed();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TickThousandBehaviours);

// Moving the root dirties all 1111 transforms; reading every leaf position recomputes them.
void BM_WorldPositionsAfterRootMove(benchmark::State& state) {
  Scene scene;
  Transform* top = nullptr;
  build_objects(scene, top);
  float x = 0;
  for (auto _ : state) {
    top->set_local_position({x += 0.01f, 0, 0});
    Vec3 sum(0.f);
    for (Transform* g : top->children())
      for (Transform* r : g->children())
        for (Transform* o : r->children()) sum += o->position();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WorldPositionsAfterRootMove);

// 200 turned box and sphere colliders; one ray per pixel column sample from a camera.
void BM_RaycastTwoHundredColliders(benchmark::State& state) {
  Scene scene;
  auto& rig = scene.create("rig");
  rig.transform().set_position({10, 12, -6});
  rig.transform().set_euler_angles({40, 0, 0});
  auto& cam = rig.add_component<Camera>();
  for (int i = 0; i < 200; ++i) {
    auto& o = scene.create("c");
    o.transform().set_position({(i % 20) * 1.1f, 0, (i / 20) * 1.1f});
    o.transform().set_euler_angles({0, i * 7.f, 0});
    if (i % 4 == 0) {
      o.add_component<SphereCollider>().radius = 0.4f;
    } else {
      o.add_component<BoxCollider>().size = {0.8f, 0.5f, 0.8f};
    }
  }
  int hits = 0;
  int px = 0;
  for (auto _ : state) {
    const Ray ray = cam.screen_point_to_ray({static_cast<float>(px), 500.f}, 450.f, 800.f);
    px = (px + 7) % 450;
    if (Physics::raycast(ray, 1000.f, Layers::kAll)) ++hits;
  }
  state.counters["hit_ratio"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastTwoHundredColliders);

}  // namespace
