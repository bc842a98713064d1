// WindowMgr: creation, hook order, groups, closing and re-opening mid-animation, masks, close
// catchers and missing templates.
#include "game/ui/window_mgr.h"

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "game/ui/mask_item_view.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

using Log = std::vector<std::string>;

class WindowMgrTest : public WindowTest {
 protected:
  // Everything a test body adds with AddProbe or Write comes after both of these steps, so each
  // test starts from the same test content.
  void SetUp() override {
    WindowTest::SetUp();
    UseTestContent();
  }
};

// Follows one window through open, close and re-open. The log is cleared between the phases so
// that each comparison sees only the hooks of its own phase.
TEST_F(WindowMgrTest, RunsTheHooksInOrderAndCreatesAWindowOnce) {
  AddProbe("ProbeA", R"("openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3)");
  Mgr().OpenWindow("ProbeA");
  EXPECT_EQ(HookLog(), (Log{"ProbeA.InitCtrl", "ProbeA.OnPreOpen", "ProbeA.InitMsg"}));
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->game_object().name(), "Win_ProbeA");
  EXPECT_TRUE(w->game_object().active_self());
  EXPECT_EQ(w->transform().parent(), UIRootTwoD::Instance()->normalCanvas());
  // 0.35 is longer than the 0.3 animation, so this single step finishes it. OnOpen belongs to the
  // end of the animation, which is why the log above still stopped at InitMsg.
  Step(0.35f);
  EXPECT_EQ(HookLog().back(), "ProbeA.OnOpen");

  HookLog().clear();
  Mgr().CloseWindow("ProbeA");
  EXPECT_EQ(HookLog(), (Log{"ProbeA.ClearMsg", "ProbeA.OnPreClose"}));
  // The manager counts the window as closed as soon as CloseWindow returns, while its object stays
  // active until the animation is over. IsOpen and active_self therefore disagree for up to 0.3
  // here.
  EXPECT_FALSE(Mgr().IsOpen("ProbeA"));
  EXPECT_TRUE(w->game_object().active_self()) << "visible until the close animation ends";
  Step(0.35f);
  EXPECT_EQ(HookLog(), (Log{"ProbeA.ClearMsg", "ProbeA.OnPreClose", "ProbeA.OnClose"}));
  EXPECT_FALSE(w->game_object().active_self());

  HookLog().clear();
  Mgr().OpenWindow("ProbeA");
  Mgr().OpenWindow("ProbeA");  // already open: nothing
  Step(0.35f);
  // InitCtrl is absent because the instance from the first open is used again, and each hook
  // appears once although OpenWindow was called twice.
  EXPECT_EQ(HookLog(), (Log{"ProbeA.OnPreOpen", "ProbeA.InitMsg", "ProbeA.OnOpen"}));
  EXPECT_EQ(Mgr().WindowCount(), 1u);
}

TEST_F(WindowMgrTest, OpeningAWindowClosesTheOthersOfItsGroupFirst) {
  AddProbe("ProbeA", R"("group": 2)");
  AddProbe("ProbeB", R"("group": 2)");
  AddProbe("ProbeC", R"("group": 3)");
  Mgr().OpenWindow("ProbeB");
  Mgr().OpenWindow("ProbeC");
  HookLog().clear();
  Mgr().OpenWindow("ProbeA");
  // ProbeA is created before its group is closed, so its InitCtrl comes first, but its OnPreOpen
  // waits until ProbeB has gone through OnClose. No animation is configured, so the whole sequence
  // runs without a Step.
  EXPECT_EQ(HookLog(), (Log{"ProbeA.InitCtrl", "ProbeB.ClearMsg", "ProbeB.OnPreClose", "ProbeB.OnClose",
                            "ProbeA.OnPreOpen", "ProbeA.InitMsg", "ProbeA.OnOpen"}));
  // ProbeC is in group 3 and keeps its place; ProbeB has left the list and ProbeA is appended at
  // the end.
  EXPECT_EQ(Mgr().openList(), (Log{"ProbeC", "ProbeA"}));
}

TEST_F(WindowMgrTest, GroupZeroClosesNothingWhenOpening) {
  // No group is given for either probe, which leaves them in group 0, as the CloseGroupWindow(0)
  // call below confirms by closing both.
  AddProbe("ProbeA");
  AddProbe("ProbeB");
  Mgr().OpenWindow("ProbeA");
  Mgr().OpenWindow("ProbeB");
  EXPECT_EQ(Mgr().openList(), (Log{"ProbeA", "ProbeB"}));
  // The state switch closes group 0 explicitly, in opening order.
  HookLog().clear();
  Mgr().CloseGroupWindow(0);
  EXPECT_EQ(HookLog(), (Log{"ProbeA.ClearMsg", "ProbeA.OnPreClose", "ProbeA.OnClose", "ProbeB.ClearMsg",
                            "ProbeB.OnPreClose", "ProbeB.OnClose"}));
  EXPECT_TRUE(Mgr().openList().empty());
}

TEST_F(WindowMgrTest, ClosingDuringTheOpenAnimationNeverCallsOnOpen) {
  AddProbe("ProbeA", R"("openAnimType": "Scale", "closeAnimType": "Alpha", "animTime": 0.3)");
  Mgr().OpenWindow("ProbeA");
  Step(0.1f);
  Mgr().CloseWindow("ProbeA");
  // Only 0.1 of the 0.3 close animation has passed, so OnClose is not due yet. The next step
  // brings it to 0.4 and past the end.
  Step(0.1f);
  EXPECT_EQ(HookLog().back(), "ProbeA.OnPreClose");
  Step(0.3f);
  EXPECT_EQ(HookLog(), (Log{"ProbeA.InitCtrl", "ProbeA.OnPreOpen", "ProbeA.InitMsg", "ProbeA.ClearMsg",
                            "ProbeA.OnPreClose", "ProbeA.OnClose"}));
  // Runs on well beyond both animations, so that a leftover callback from the interrupted opening
  // would show up as a late OnOpen.
  Step(0.5f);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "ProbeA.OnOpen"), 0);
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationSkipsThatOnClose) {
  AddProbe("ProbeA", R"("openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3, "mask": true)");
  Mgr().OpenWindow("ProbeA");
  Step(0.4f);
  Mgr().CloseWindow("ProbeA");
  Step(0.1f);
  HookLog().clear();
  Mgr().OpenWindow("ProbeA");
  // 0.6 outlasts both the 0.2 left of the interrupted close and the full 0.3 of the new opening.
  // If the old close were still running, its OnClose would land in this log and the window would
  // end up hidden.
  Step(0.6f);
  EXPECT_EQ(HookLog(), (Log{"ProbeA.OnPreOpen", "ProbeA.InitMsg", "ProbeA.OnOpen"}));
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  EXPECT_TRUE(w->game_object().active_self());
  // The close was cut off partway through a scale animation; the re-opened window must still
  // finish at full size.
  EXPECT_NEAR(w->transform().local_scale().x, 1.f, 1e-5f);
  // The mask it kept is placed behind it again; no second mask is taken.
  EXPECT_EQ(Mgr().maskItemViewList().size(), 1u);
  EXPECT_EQ(w->mask(), Mgr().maskItemViewList()[0].get());
  EXPECT_TRUE(w->mask()->ItemGO()->active_self());
}

TEST_F(WindowMgrTest, OpenCountLeavesTheDialogOut) {
  AddProbe("MainWindow");
  AddProbe("DialogWindow");
  Mgr().OpenWindow("MainWindow");
  Mgr().OpenWindow("DialogWindow");
  EXPECT_EQ(Mgr().GetOpenCountWithoutDialog(), 1);
  Mgr().CloseWindow("MainWindow");
  // DialogWindow is still open at this point, so zero shows that it is left out of the count
  // rather than subtracted from it.
  EXPECT_EQ(Mgr().GetOpenCountWithoutDialog(), 0);
}

TEST_F(WindowMgrTest, TappingAroundTheContentClosesACloseOnEmptyWindow) {
  AddProbe("ProbeA", R"("closeOnEmpty": true)");
  Mgr().OpenWindow("ProbeA");
  BaseWindow* w = Mgr().GetWindow("ProbeA");
  ASSERT_NE(w->emptyClose(), nullptr);
  EXPECT_EQ(w->emptyClose()->name(), "EmptyClose");
  // As the first sibling, the catcher lies behind the rest of the window's content, so a tap on
  // the panel meets the panel first.
  EXPECT_EQ(w->emptyClose()->transform().sibling_index(), 0);
  Tap({0.f, 0.f});  // on the panel
  EXPECT_TRUE(Mgr().IsOpen("ProbeA"));
  Tap({0.f, 450.f});  // beside it
  EXPECT_FALSE(Mgr().IsOpen("ProbeA"));
  EXPECT_FALSE(w->game_object().active_self());
}

TEST_F(WindowMgrTest, TwoMaskedWindowsEachGetAMaskDirectlyBehindThem) {
  AddProbe("ProbeA", R"("windowType": "Modal", "mask": true)");
  AddProbe("ProbeB", R"("windowType": "Modal", "mask": true)");
  Mgr().OpenWindow("ProbeA");
  Mgr().OpenWindow("ProbeB");
  BaseWindow* a = Mgr().GetWindow("ProbeA");
  BaseWindow* b = Mgr().GetWindow("ProbeB");
  ASSERT_NE(a->mask(), nullptr);
  ASSERT_NE(b->mask(), nullptr);
  ASSERT_NE(a->mask(), b->mask());
  engine::Transform* modal = UIRootTwoD::Instance()->modalCanvas();
  // With both windows open the canvas children are mask A at 0, A at 1, mask B at 2 and B at 3.
  // Each mask must sit exactly one index below its own window, or it would cover that window or
  // fail to cover the one beneath.
  for (BaseWindow* w : {a, b}) {
    engine::Transform& m = w->mask()->ItemGO()->transform();
    EXPECT_EQ(m.parent(), modal);
    EXPECT_EQ(m.game_object().name(), "Mask");
    EXPECT_EQ(m.sibling_index() + 1, w->transform().sibling_index());
    EXPECT_EQ(w->mask()->State, UIMaskState::Use);
  }
  // Drawn in order: mask A, A, mask B, B.
  EXPECT_EQ(modal->child(3), &b->transform());

  // A closed window frees its mask; the next masked window takes it again.
  MaskItemView* maskOfB = b->mask();
  Mgr().CloseWindow("ProbeB");
  EXPECT_EQ(maskOfB->State, UIMaskState::None);
  EXPECT_FALSE(maskOfB->ItemGO()->active_self());
  Mgr().OpenWindow("ProbeB");
  EXPECT_EQ(b->mask(), maskOfB);
  // Still two after the third masked opening: the list grows only when no freed mask is available.
  EXPECT_EQ(Mgr().maskItemViewList().size(), 2u);
}

TEST_F(WindowMgrTest, AMissingTemplateIsLoggedAndTheWindowStaysNothing) {
  engine::LogCapture log;
  Mgr().OpenWindow("NoSuchWindow");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "无法获得窗口NoSuchWindow资源！"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "open window fail window is null NoSuchWindow"));
  // The checks above have established that both messages exist, so neither search returns end()
  // and the positions can be compared as indices.
  const auto& lines = log.lines();
  const auto missing = std::find_if(lines.begin(), lines.end(),
                                    [](auto& l) { return l.text.find("无法") != std::string::npos; });
  const auto fail = std::find_if(lines.begin(), lines.end(), [](auto& l) {
    return l.text.find("open window fail") != std::string::npos;
  });
  EXPECT_LT(missing - lines.begin(), fail - lines.begin());

  log.clear();
  Mgr().OpenWindow("NoSuchWindow");
  // The failed load is remembered: a second open reports only that the window is null and does not
  // complain about the template again.
  EXPECT_FALSE(log.contains("无法获得窗口"));
  EXPECT_TRUE(log.contains("open window fail window is null NoSuchWindow"));
  log.clear();
  Mgr().CloseWindow("NoSuchWindow");
  EXPECT_TRUE(log.lines().empty());
  // The failed name still takes up one entry in the window count, though it never reaches the open
  // list.
  EXPECT_EQ(Mgr().WindowCount(), 1u);
  EXPECT_TRUE(Mgr().openList().empty());
}

TEST_F(WindowMgrTest, ClosingAClosedWindowCreatesItHiddenAndLogsNothing) {
  AddProbe("ProbeA");
  engine::LogCapture log;
  // Must come before CloseWindow. FindWindow only looks and returns null for a window not yet
  // created, whereas CloseWindow creates it.
  EXPECT_EQ(Mgr().FindWindow("ProbeA"), nullptr);
  Mgr().CloseWindow("ProbeA");
  EXPECT_TRUE(log.lines().empty());
  // InitCtrl alone shows that the window was built but not taken through the closing hooks, since
  // it was never open.
  EXPECT_EQ(HookLog(), (Log{"ProbeA.InitCtrl"}));
  EXPECT_EQ(Mgr().FindWindow("ProbeA"), Mgr().GetWindow("ProbeA"));
  ASSERT_NE(Mgr().GetWindow("ProbeA"), nullptr);
  EXPECT_FALSE(Mgr().GetWindow("ProbeA")->game_object().active_self());
}

TEST_F(WindowMgrTest, ATemplateWithoutTheNamedWindowIsAnError) {
  AddProbe("ProbeA");
  // The file is found under the requested name, but its window component is of another type, so
  // the open ends as a null window with an error naming the type that was found.
  Write("ui/Win_Imposter.json", R"({"components": [{"type": "WindowInfo"}, {"type": "ProbeA"}]})");
  engine::LogCapture log;
  Mgr().OpenWindow("Imposter");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "window Imposter: its template carries a ProbeA"));
  EXPECT_TRUE(log.contains("open window fail window is null Imposter"));
}

TEST_F(WindowMgrTest, CustomAnimationsOpenAndCloseAtOnceAndSayTheyAreNotImplemented) {
  // The opening type is given by name and the closing type as a number; both forms are accepted in
  // the configuration.
  AddProbe("ProbeA", R"("openAnimType": "Custom", "closeAnimType": 5)");
  engine::LogCapture log;
  Mgr().OpenWindow("ProbeA");
  // No Step is needed: the window logs one error and goes straight to OnOpen. Closing does the
  // same, which brings the error count to two.
  EXPECT_EQ(HookLog().back(), "ProbeA.OnOpen");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "未实现"));
  Mgr().CloseWindow("ProbeA");
  EXPECT_EQ(HookLog().back(), "ProbeA.OnClose");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace curio::testing
