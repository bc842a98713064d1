// Single scene components and the routine runner component.
#include "game/frame/singleton_mono_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/frame/co_delegator.h"
#include "game/frame/frame_components.h"

namespace curio {
namespace {

class Single : public SingletonMonoBehavior<Single> {
 public:
  // This name appears in the duplicate warning and becomes the name of the object that Instance
  // creates.
  static constexpr const char* kTypeName = "Single";
};

struct SingletonMonoBehaviorTest : ::testing::Test {
  engine::Scene scene;
  // The runner is global and tick never ends. A routine left in it would write to a dead local of
  // this test when next resumed.
  void TearDown() override { engine::RoutineRunner::global().stop_all(); }
};

TEST_F(SingletonMonoBehaviorTest, ASecondComponentDestroysItselfWithAWarning) {
  engine::GameObject& first = scene.create("Launch");
  Single& s1 = first.add_component<Single>();
  engine::LogCapture log;
  engine::GameObject& second = scene.create("Another");
  second.add_component<Single>();
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "has instance destory Single"));
  // The whole second object goes, not just its component, and the first stays the instance.
  EXPECT_TRUE(second.is_destroyed());
  EXPECT_FALSE(first.is_destroyed());
  EXPECT_EQ(&Single::Instance(), &s1);
}

TEST_F(SingletonMonoBehaviorTest, InstanceFindsOrCreatesTheComponent) {
  // HasInstance does not create anything, so it can be asked before and after the object's life.
  EXPECT_FALSE(Single::HasInstance());
  engine::LogCapture log;
  Single& made = Single::Instance();
  EXPECT_EQ(made.game_object().name(), "Single");
  EXPECT_EQ(&Single::Instance(), &made);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
  // Once its object is gone, the next Instance makes a new one.
  made.game_object().destroy();
  scene.flush_destroyed();
  EXPECT_FALSE(Single::HasInstance());
  EXPECT_EQ(scene.find("Single"), nullptr);
  Single::Instance();
  EXPECT_NE(scene.find("Single"), nullptr);
}

// Holds n by reference across frames, so the counter must outlive the routine or the routine must
// be stopped first.
engine::Routine tick(int& n) {
  for (;;) {
    ++n;
    co_await engine::WaitFrame{};
  }
}

TEST_F(SingletonMonoBehaviorTest, CoDelegatorStartsAndStopsRoutinesByHandleRoutineOrName) {
  int a = 0, b = 0, c = 0;
  engine::RoutineHandle ha = CoDelegator::StartRoutine(tick(a));
  engine::Routine rb = tick(b);
  CoDelegator::StartRoutine(std::move(rb));
  CoDelegator::StartRoutine(tick(c), "tick");
  EXPECT_NE(scene.find("CoDelegator"), nullptr);
  // Starting a routine runs it up to its first co_await at once, so each counter is already 1
  // before any resume.
  EXPECT_EQ(a + b + c, 3);
  EXPECT_TRUE(CoDelegator::StopRoutine(ha));
  // rb was moved from when it was started, yet it still identifies its routine.
  EXPECT_TRUE(CoDelegator::StopRoutine(rb));
  // Stopping by name returns how many routines were stopped.
  EXPECT_EQ(CoDelegator::StopRoutine("tick"), 1);
  for (int i = 0; i < 3; ++i) engine::RoutineRunner::global().resume(0.1f);
  // Three more frames leave the sum at 3, so none of the routines is still running.
  EXPECT_EQ(a + b + c, 3);

  engine::LogCapture log;
  EXPECT_EQ(CoDelegator::StartRoutine(engine::Routine{}).id, 0u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "routine is null"));
}

TEST_F(SingletonMonoBehaviorTest, CoDelegatorCanBeNamedInTemplates) {
  RegisterFrameComponents();
  auto c = engine::ComponentRegistry::create("CoDelegator");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dynamic_cast<CoDelegator*>(c.get()), nullptr);
  // The registry is shared by the whole process, so the registration is undone for later tests.
  engine::ComponentRegistry::reset();
}

}  // namespace
}  // namespace curio
