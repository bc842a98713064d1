// Animator: clips played by trigger, sampled keys, loops, follow-ups and unknown triggers.
#include "engine/scene/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A visitor with an "Idle" pose (default), a looping "Walk" swinging the child "Leg", and a
// one-shot "Pop" that scales the object up and then hands over to "Idle".
constexpr const char* kVisitor = R"({
  "name": "Visitor", "children": [{"name": "Leg"}],
  "components": [{"type": "Animator", "default": "Idle", "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "tracks": [{"path": "Leg", "channel": "euler", "keys": [[0, 0, 0, 0]]}]},
    {"name": "Walk", "length": 1, "loop": true,
     "tracks": [{"path": "Leg", "channel": "euler",
                 "keys": [[0, -30, 0, 0], [0.5, 30, 0, 0], [1, -30, 0, 0]]}]},
    {"name": "Pop", "length": 0.5, "next": "Idle",
     "tracks": [{"channel": "scale", "keys": [[0, 0, 0, 0], [0.5, 2, 2, 2]]}]}
  ]}]})";

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    tpl = Template::parse("Visitor/1", kVisitor);
    visitor = instantiate(*tpl);
    anim = visitor->get_component<Animator>();
    leg = &visitor->find("Leg")->transform();
  }
  std::shared_ptr<const Template> tpl;
  Scene scene;
  GameObject* visitor = nullptr;
  Animator* anim = nullptr;
  Transform* leg = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultClipThenTriggeredClips) {
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->current_clip(), "Idle");
  EXPECT_TRUE(anim->set_trigger("Walk"));
  EXPECT_FLOAT_EQ(leg->local_euler_angles().x, -30.f);  // first key applies at once
  struct Step {
    float dt;
    float leg_x;
  };
  const Step steps[] = {{0.25f, 0.f}, {0.25f, 30.f}, {0.25f, 0.f}, {0.5f, 0.f}};  // loops
  for (const auto& s : steps) {
    scene.tick(s.dt);
    EXPECT_NEAR(leg->local_euler_angles().x, s.leg_x, 1e-3f);
  }
  // Triggering the looping clip that already plays does not restart it; restart does.
  const float t = anim->clip_time();
  ASSERT_GT(t, 0.f);
  anim->set_trigger("Walk");
  EXPECT_FLOAT_EQ(anim->clip_time(), t);
  EXPECT_TRUE(anim->restart("Walk"));
  EXPECT_FLOAT_EQ(anim->clip_time(), 0.f);
  EXPECT_FLOAT_EQ(leg->local_euler_angles().x, -30.f);
  LogCapture log;
  EXPECT_FALSE(anim->restart("Run"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown trigger 'Run'"));
  EXPECT_EQ(anim->current_clip(), "Walk");
}

TEST_F(AnimatorTest, OneShotClipHandsOverToItsNextClip) {
  anim->set_trigger("Pop");
  scene.tick(0.25f);
  EXPECT_NEAR(visitor->transform().local_scale().x, 1.f, 1e-4f);
  EXPECT_EQ(anim->current_clip(), "Pop");
  scene.tick(0.3f);
  EXPECT_NEAR(visitor->transform().local_scale().x, 2.f, 1e-4f);  // ends on its last key
  EXPECT_EQ(anim->current_clip(), "Idle");
}

TEST_F(AnimatorTest, UnknownTriggerWarnsAndKeepsPlaying) {
  anim->set_trigger("Walk");
  LogCapture log;
  EXPECT_FALSE(anim->set_trigger("Run"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Animator on 'Visitor': unknown trigger 'Run'"));
  EXPECT_EQ(anim->current_clip(), "Walk");
}

TEST_F(AnimatorTest, ComingBackActiveRestartsTheDefaultUnlessTriggeredMeanwhile) {
  scene.tick(0.1f);
  anim->set_trigger("Walk");
  scene.tick(0.1f);
  visitor->set_active(false);  // recycled by a pool
  scene.tick(0.1f);
  visitor->set_active(true);
  scene.tick(0.1f);
  EXPECT_EQ(anim->current_clip(), "Idle");
  // Reused and triggered before its first frame back: the trigger wins.
  visitor->set_active(false);
  scene.tick(0.1f);
  visitor->set_active(true);
  anim->set_trigger("Walk");
  scene.tick(0.1f);
  EXPECT_EQ(anim->current_clip(), "Walk");
}

TEST(AnimatorHide, HideAtEndDeactivatesTheObject) {
  Scene scene;
  auto& emoji = scene.create("emoji");
  auto& anim = emoji.add_component<Animator>();
  AnimClip pop;
  pop.name = "Pop";
  pop.length = 0.2f;
  pop.hide_at_end = true;
  anim.add_clip(pop);
  anim.set_trigger("Pop");
  scene.tick(0.1f);
  EXPECT_TRUE(emoji.active_self());
  scene.tick(0.15f);
  EXPECT_FALSE(emoji.active_self());
}

}  // namespace
}  // namespace engine
