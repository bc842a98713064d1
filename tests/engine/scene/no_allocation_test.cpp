// The per-frame paths (tick, world matrices, ray casts, particles) allocate nothing once warm.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include <gtest/gtest.h>

#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/nav_agent.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace {
// Off by default, so that start-up and the test framework are not counted. Both variables are
// atomic because operator new may be called from any thread.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// AddressSanitizer owns operator new in its builds; the count runs in the plain builds.
#if defined(__SANITIZE_ADDRESS__)
#define CURIO_COUNT_ALLOCATIONS 0
#else
#define CURIO_COUNT_ALLOCATIONS 1
// Replaces the global operator for the whole test program, so it must not allocate through new
// itself. malloc(0) may return null, so a request for zero bytes asks for one and null means
// failure only.
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so it has to go back through free; the sized
// form below must match as well.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace engine {
namespace {

// Changes its rotation in each update, by 1.5 degrees at 60 frames a second, so the world matrices
// below it need fresh work every frame.
class Turner : public Behaviour {
 protected:
  void update(float dt) override {
    Vec3 e = transform().local_euler_angles();
    e.y += 90.f * dt;
    transform().set_local_euler_angles(e);
  }
};

// The std::function is built by the caller before counting starts, so storing the lambda is not
// counted.
long allocations_during(const std::function<void()>& f) {
  g_allocations = 0;
  g_counting = true;
  f();
  g_counting = false;
  return g_allocations.load();
}

TEST(NoAllocation, TickWorldMatricesAndRaycastsOnceWarm) {
  // Without the counting operator the total would stay at zero, and the closing check that
  // allocations are seen would fail.
  if (!CURIO_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
  Scene scene;
  auto& rig = scene.create("rig");
  rig.transform().set_position({0, 5, -10});
  rig.transform().set_euler_angles({20, 0, 0});
  auto& cam = rig.add_component<Camera>();
  auto& root = scene.create("root");
  // Lays the objects out in five rows of ten; each has a box and a child sphere at the same spot.
  for (int i = 0; i < 50; ++i) {
    auto& o = scene.create("o", &root.transform());
    o.transform().set_local_position({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    o.add_component<Turner>();
    o.add_component<BoxCollider>();
    auto& leaf = scene.create("leaf", &o.transform());
    leaf.add_component<SphereCollider>();
  }
  auto& walker = scene.create("walker");
  auto& agent = walker.add_component<NavAgent>();
  auto& fx = walker.add_component<ParticleSystem>();
  fx.rate = 200;
  auto& anim = walker.add_component<Animator>();
  AnimClip spin;
  spin.name = "Spin";
  spin.loop = true;
  spin.tracks.push_back({"", AnimChannel::Euler, {{0, Vec3(0)}, {1, Vec3(0, 360, 0)}}});
  anim.add_clip(spin);
  anim.set_trigger("Spin");
  // One full frame of work. The destination is set again each time so that setting it is measured
  // too, and the rays sweep x from 0 to 418 across a screen 450 wide.
  auto frame = [&] {
    agent.set_destination({5, 0, 5});
    scene.tick(1.f / 60.f);
    scene.flush_destroyed();
    for (int px = 0; px < 20; ++px) {
      const Ray r = cam.screen_point_to_ray({px * 22.f, 400.f}, 450.f, 800.f);
      (void)Physics::raycast(r, 100.f, Layers::kAll);
    }
    (void)root.transform().child(7)->child(0)->position();
  };
  for (int i = 0; i < 5; ++i) frame();  // warm up
  EXPECT_EQ(allocations_during([&] {
              for (int i = 0; i < 30; ++i) frame();
            }),
            0);
  // The counter does see allocations (so the zero above means something).
  EXPECT_GT(allocations_during([&] { scene.create("new"); }), 0);
}

}  // namespace
}  // namespace engine
