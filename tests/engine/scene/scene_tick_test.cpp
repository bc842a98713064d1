// Scene tick order, start hooks, deferred destroy and weak references.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Each test builds a small object tree in its own Scene, hangs Probe behaviours on it and drives
// it with tick and flush_destroyed. The probes append their awake, start, update and destroy calls
// to this one shared log, so order across objects can be compared as a plain list of strings.
// Through on_update and on_gone a test changes the scene from inside a running tick or flush. A
// destroy only marks objects; they are freed by the later flush.
std::vector<std::string> g_events;

// Records its hooks; on_update runs inside update (a test's way to act mid-tick).
class Probe : public Behaviour {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  std::function<void()> on_update;
  // Called from on_destroy after the entry is logged, so whatever it destroys is logged later.
  std::function<void()> on_gone;
  int updates = 0;
  int resumes = 0;

 protected:
  void awake() override { g_events.push_back(id_ + ".awake"); }
  void start() override { g_events.push_back(id_ + ".start"); }
  void update(float) override {
    ++updates;
    g_events.push_back(id_ + ".update");
    if (on_update) on_update();
  }
  void on_resumed() override { ++resumes; }
  void on_destroy() override {
    g_events.push_back(id_ + ".destroy");
    if (on_gone) on_gone();
  }

 private:
  std::string id_;
};

class SceneTick : public testing::Test {
 protected:
  // The log is global, so entries of an earlier test would otherwise leak into this one.
  void SetUp() override { g_events.clear(); }
  Scene scene;
};

TEST_F(SceneTick, RunsInHierarchyOrderWithStartBeforeTheFirstUpdate) {
  auto& a = scene.create("a");
  auto& a1 = scene.create("a1", &a.transform());
  auto& b = scene.create("b");
  // Probes are added in reverse of the tree order, so the expected list cannot come from the order
  // of adding.
  b.add_component<Probe>("b");
  a1.add_component<Probe>("a1");
  a.add_component<Probe>("a");
  a.add_component<Probe>("a'");
  // Drops what adding the probes logged; only the two ticks count.
  g_events.clear();
  scene.tick(0.1f);
  scene.tick(0.1f);
  // Each probe starts and updates before the next one starts, and the child a1 comes before the
  // next root b. The second tick has updates only.
  const std::vector<std::string> expected = {"a.start",  "a.update",  "a'.start",  "a'.update",
                                             "a1.start", "a1.update", "b.start",   "b.update",
                                             "a.update", "a'.update", "a1.update", "b.update"};
  EXPECT_EQ(g_events, expected);
}

TEST_F(SceneTick, SkipsInactiveObjectsAndDisabledBehaviours) {
  auto& p = scene.create("p");
  auto& c = scene.create("c", &p.transform());
  auto& pc = c.add_component<Probe>("c");
  auto& q = scene.create("q").add_component<Probe>("q");
  q.set_enabled(false);
  // c stays active itself and is skipped because of its parent; q is skipped through its own
  // component.
  p.set_active(false);
  scene.tick(0.1f);
  EXPECT_EQ(pc.updates, 0);
  EXPECT_FALSE(pc.started());
  EXPECT_EQ(q.updates, 0);
  p.set_active(true);
  q.set_enabled(true);
  scene.tick(0.1f);
  EXPECT_EQ(pc.updates, 1);
  EXPECT_EQ(q.updates, 1);
  // Missing ticks after having ticked is reported once, before the next update.
  p.set_active(false);
  scene.tick(0.1f);
  p.set_active(true);
  scene.tick(0.1f);
  scene.tick(0.1f);
  // Tick 1 skipped pc before it had ever run, which does not count. Tick 2 ran, 3 was skipped, 4
  // reported the gap and 5 did not repeat it.
  EXPECT_EQ(pc.resumes, 1);
  EXPECT_EQ(q.resumes, 0);
}

TEST_F(SceneTick, BehavioursAddedDuringATickStartOnTheNextFrame) {
  auto& spawner = scene.create("spawner").add_component<Probe>("spawner");
  Probe* late = nullptr;
  Probe* sibling = nullptr;
  spawner.on_update = [&] {
    // The spawner updates on both ticks but may add only once.
    if (late) return;
    late = &scene.create("late").add_component<Probe>("late");
    // Also onto an object that ticks later in this very frame.
    sibling = &scene.find("z")->add_component<Probe>("z2");
  };
  // Created after the spawner, so it ticks later in the frame; the callback looks it up only when
  // the tick runs.
  auto& z = scene.create("z").add_component<Probe>("z");
  scene.tick(0.1f);
  EXPECT_EQ(z.updates, 1);
  EXPECT_FALSE(late->started());
  EXPECT_FALSE(sibling->started());
  scene.tick(0.1f);
  EXPECT_EQ(late->updates, 1);
  EXPECT_EQ(sibling->updates, 1);
}

TEST_F(SceneTick, DestroyDuringATickIsDeferredToTheFlush) {
  // Created first, so its update runs before the victim's turn.
  auto& killer = scene.create("killer").add_component<Probe>("killer");
  auto& victim = scene.create("victim");
  auto& child = scene.create("child", &victim.transform());
  // The probe sits on the child, so destroying the parent has to reach down to it.
  auto& vp = child.add_component<Probe>("victim");
  ObjectRef ref = child.ref();
  Ref<Probe> probe_ref(&vp);
  killer.on_update = [&] {
    victim.destroy();
    victim.destroy();  // twice is harmless
    EXPECT_TRUE(child.is_destroyed());
    EXPECT_EQ(scene.find("victim/child"), &child);  // still there until the flush
  };
  scene.tick(0.1f);
  EXPECT_EQ(vp.updates, 0);  // destroyed before its turn: skipped
  EXPECT_EQ(scene.object_count(), 3u);
  // Between destroy and flush the reference still resolves, but alive() already says no.
  EXPECT_TRUE(ref);
  EXPECT_FALSE(ref.alive());
  scene.flush_destroyed();
  EXPECT_EQ(scene.object_count(), 1u);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(probe_ref.get(), nullptr);
  EXPECT_EQ(scene.find("victim"), nullptr);
  EXPECT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(g_events.back(), "victim.destroy");
  // A reused slot does not revive old references.
  auto& fresh = scene.create("fresh");
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(fresh.ref().get(), &fresh);
}

TEST_F(SceneTick, DestroyingAChildDetachesItFromALiveParent) {
  auto& p = scene.create("p");
  auto& a = scene.create("a", &p.transform());
  scene.create("b", &p.transform());
  a.destroy();
  scene.flush_destroyed();
  // An assert, because the next line reads child 0.
  ASSERT_EQ(p.transform().child_count(), 1u);
  EXPECT_EQ(p.transform().child(0)->game_object().name(), "b");
}

TEST_F(SceneTick, NothingMovesIntoOrOutOfADestroyedSubtree) {
  auto& p = scene.create("p");
  auto& c = scene.create("c", &p.transform());
  auto& other = scene.create("other");
  p.destroy();
  LogCapture log;
  c.transform().set_parent(&other.transform());
  other.transform().set_parent(&p.transform());
  // Creating under a destroyed parent still returns an object, but as a root.
  auto& late = scene.create("late", &p.transform());
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  EXPECT_EQ(c.transform().parent(), &p.transform());
  EXPECT_EQ(late.transform().parent(), nullptr);
  scene.flush_destroyed();
  // p and c are gone; other and late remain.
  EXPECT_EQ(scene.object_count(), 2u);
  EXPECT_EQ(other.transform().child_count(), 0u);
}

TEST_F(SceneTick, OnDestroyHooksMayDestroyMoreObjects) {
  auto& a = scene.create("a");
  auto& b = scene.create("b");
  auto& c = scene.create("c", &b.transform());
  a.add_component<Probe>("a").on_gone = [&] { b.destroy(); };
  c.add_component<Probe>("c");
  c.destroy();  // queued before its parent: freed with it, once
  a.destroy();
  scene.flush_destroyed();
  // b is queued only while the flush runs, so the same flush has to pick it up.
  EXPECT_EQ(scene.object_count(), 0u);
  // c was queued first and logs first. If b's destruction freed c again, a second "c.destroy"
  // would follow "a.destroy" and change this tail.
  const std::vector<std::string> tail(g_events.end() - 2, g_events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c.destroy", "a.destroy"}));
}

}  // namespace
}  // namespace engine
