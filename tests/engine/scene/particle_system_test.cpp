// Particle system: emission by rate and bursts, play/stop, life, capacity, removal.
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class Particles : public testing::Test {
 protected:
  // These values are set after the component was added but before the first tick, which is when
  // play_on_awake would take effect. A spread of 0 keeps directions exact, so positions can be
  // checked.
  Particles() {
    fx.play_on_awake = false;
    fx.rate = 10;
    fx.lifetime = 1;
    fx.duration = 1;
    fx.start_speed = 2;
    fx.spread = 0;
  }
  Scene scene;
  GameObject& obj = scene.create("fx");
  ParticleSystem& fx = obj.add_component<ParticleSystem>();
};

TEST_F(Particles, EmitsAtItsRateOnlyWhilePlaying) {
  scene.tick(0.5f);
  EXPECT_FALSE(fx.is_playing());
  EXPECT_EQ(fx.particles().size(), 0u);
  fx.play();
  // 10 a second for half a second gives 5.
  scene.tick(0.5f);
  EXPECT_EQ(fx.particles().size(), 5u);
  fx.stop();
  EXPECT_FALSE(fx.is_playing());
  EXPECT_TRUE(fx.is_alive());  // the emitted ones live on
  // The oldest particle is now at most 0.9 s old, within its life of 1. The next 0.7 s bring even
  // the youngest to at least 1.1, so all are gone.
  scene.tick(0.4f);
  EXPECT_EQ(fx.particles().size(), 5u);
  scene.tick(0.7f);
  EXPECT_EQ(fx.particles().size(), 0u);
  EXPECT_FALSE(fx.is_alive());
}

TEST_F(Particles, ParticlesMoveAlongTheObjectsForwardAndChangeOverLife) {
  obj.transform().set_position({1, 0, 0});
  obj.transform().set_euler_angles({-90, 0, 0});  // +z turned to point up
  fx.start_size = 1;
  fx.end_size = 0;
  fx.start_colour = {1, 0, 0, 1};
  fx.end_colour = {0, 0, 1, 0};
  // emit works without play, and its particles move and age although the system is not playing.
  fx.emit(1);
  // A quarter of the life of 1 s: the particle moves 2 * 0.25 = 0.5 upwards, and size and colour
  // have gone a quarter of the way from start to end.
  scene.tick(0.25f);
  ASSERT_EQ(fx.particles().size(), 1u);
  const Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.position.x, 1.f, 1e-4f);
  EXPECT_NEAR(p.position.y, 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 0.75f, 1e-4f);
  EXPECT_NEAR(p.colour.r, 0.75f, 1e-4f);
  EXPECT_NEAR(p.colour.b, 0.25f, 1e-4f);
}

TEST_F(Particles, BurstsFireOncePerCycleAndOneShotsEnd) {
  fx.rate = 0;
  fx.bursts = {{0.f, 3}, {0.5f, 2}};
  fx.looping = false;
  // Longer than the ticks that follow, so no particle dies and the count equals all that were
  // emitted.
  fx.lifetime = 10;
  fx.play();
  scene.tick(0.25f);
  EXPECT_EQ(fx.particles().size(), 3u);
  // The time goes from 0.25 to 0.75 and passes the burst at 0.5, while the one at 0 must not fire
  // again.
  scene.tick(0.5f);
  EXPECT_EQ(fx.particles().size(), 5u);
  scene.tick(1.f);
  EXPECT_FALSE(fx.is_playing());
  EXPECT_EQ(fx.particles().size(), 5u);
  // Looping: a long frame spanning two cycles fires both cycles' bursts.
  fx.clear();
  fx.looping = true;
  fx.play();
  // Two full cycles give 2 * 5 = 10, and the third has just begun and fires its burst of 3 at time
  // 0.
  scene.tick(2.1f);
  EXPECT_EQ(fx.particles().size(), 10u + 3u);
}

TEST_F(Particles, NeverExceedsItsCapacity) {
  fx.set_capacity(4);
  fx.rate = 1000;
  fx.play();
  // The rate asks for 500 particles in this tick; those beyond the capacity are not kept.
  scene.tick(0.5f);
  EXPECT_EQ(fx.particles().size(), 4u);
  // Passing true also removes the living particles, which a plain stop leaves to run out.
  fx.stop(true);
  EXPECT_EQ(fx.particles().size(), 0u);
}

TEST_F(Particles, RemovesItsObjectWhenDoneIfAsked) {
  fx.remove_when_done = true;
  fx.looping = false;
  fx.duration = 0.2f;
  fx.play();
  // Emission ended at 0.2 s, but its particles are still alive, and the object has to wait for
  // them.
  scene.tick(0.3f);
  EXPECT_FALSE(obj.is_destroyed());
  scene.tick(1.f);
  EXPECT_TRUE(obj.is_destroyed());
  // Until this call the object is only marked as destroyed; flushing takes it out of the scene's
  // count.
  scene.flush_destroyed();
  EXPECT_EQ(scene.object_count(), 0u);
}

TEST(ParticlesOnAwake, PlayOnAwakeRestartsWhenTheObjectComesBack) {
  Scene scene;
  auto& obj = scene.create("fx");
  auto& fx = obj.add_component<ParticleSystem>();
  fx.looping = false;
  fx.duration = 0.1f;
  // Adding the component does not start it; the first tick does.
  EXPECT_FALSE(fx.is_playing());
  scene.tick(0.05f);
  EXPECT_TRUE(fx.is_playing());
  scene.tick(0.2f);
  EXPECT_FALSE(fx.is_playing());
  obj.set_active(false);
  scene.tick(0.1f);
  // Coming back starts the effect again although its single run had already ended by itself.
  obj.set_active(true);
  scene.tick(0.01f);
  EXPECT_TRUE(fx.is_playing());
  // Stopped by the game while away: stays stopped.
  obj.set_active(false);
  scene.tick(0.1f);
  fx.stop();
  obj.set_active(true);
  scene.tick(0.01f);
  EXPECT_FALSE(fx.is_playing());
}

}  // namespace
}  // namespace engine
