// The tutorial dialog on the shipped template: one text at a time, the next button, the
// speech box popping in and out; in the shipped world: its place clear of the step's targets
// on every screen shape and its closing when the step is left; and the tip texts.
#include "game/ui/dialog_window.h"

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/frame/send.h"
#include "game/model/guide_steps.h"
#include "game/scene/car_proxy.h"
#include "game/scene/map_view.h"
#include "game/scene/screen_rects.h"
#include "game/ui/desc_mgr.h"
#include "tests/game/scene/world_fixture.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Checks the tutorial dialog first by itself and then inside a running world. By itself, SetDesc
// messages pick a numbered text while opening, closing and time steps drive the box's scale and
// place. In the world, guide steps and battle states open and close it, and the box as drawn is
// compared with the pointer and the step's objects. The last test asks for tip texts and needs no
// window.
class DialogWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
  }
  // Reads each child's own active flag, not whether it is visible, so the chosen text can still be
  // read after the dialog has closed.
  static std::vector<std::string> ShownTexts(const DialogWindow& d) {
    std::vector<std::string> shown;
    for (engine::Transform* c : d.textRoot()->children())
      if (c->game_object().active_self()) shown.push_back(c->game_object().name());
    return shown;
  }
};

// The box as drawn, in screen units.
engine::UiRect DrawnBox() {
  // The guide transform is the part that pops in from scale 0, so callers let time run first;
  // measured too early, the rect would be too small.
  engine::UiRect r;
  EXPECT_TRUE(ScreenRectOf(*DialogWindow::Instance()->guide(), r));
  return r;
}

void ExpectClear(const engine::UiRect& box, const engine::Transform* t, const char* what) {
  engine::UiRect r;
  // A target that is null or has no screen rect counts as clear. Where a target must exist, the
  // caller has to assert that itself.
  if (t == nullptr || !ScreenRectOf(*t, r)) return;
  EXPECT_TRUE(box.intersect(r).empty()) << what << " at (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x
                                        << ", " << r.max.y << ") under the box (" << box.min.x << ", "
                                        << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

TEST_F(DialogWindowTest, HasFourteenNumberedTextsThatSaySomething) {
  // Capturing starts before the dialog is first fetched, so errors and warnings from setting it up
  // are counted too.
  engine::LogCapture log;
  DialogWindow* d = DialogWindow::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Warning), 0u);
  ASSERT_EQ(d->textRoot()->child_count(), 14u);
  for (int i = 0; i < 14; ++i) {
    engine::Text* t = UiUtil::GetChildControl<engine::Text>(d->textRoot(), std::to_string(i));
    ASSERT_NE(t, nullptr) << i;
    EXPECT_GT(t->text().size(), 20u) << i;
  }
  EXPECT_NE(UiUtil::GetChildControl<engine::Text>(d->textRoot(), "0")->text().find("GO"), std::string::npos);
}

TEST_F(DialogWindowTest, EveryTextTheTutorialTableNamesIsShipped) {
  DialogWindow* d = DialogWindow::Instance();
  ASSERT_NE(d, nullptr);
  auto shipped = [d](int text) {
    // A text's number is the name of its child under the text root.
    return UiUtil::GetChildControl<engine::Text>(d->textRoot(), std::to_string(text)) != nullptr;
  };
  EXPECT_TRUE(shipped(kSecondSquareUnlockedText));
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
    // A row can name two texts, one for the step and one for its entry; kNoDialog marks a column
    // without one.
    for (int text : {row.dialog, row.entryDialog}) {
      if (text != kNoDialog) {
        EXPECT_TRUE(shipped(text)) << text;
      }
    }
  }
}

TEST_F(DialogWindowTest, SetDescShowsOnlyTheTextOfThatNumber) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Send::SendMsg(SendType::SetDesc, {11});
  EXPECT_EQ(ShownTexts(*d), (std::vector<std::string>{"11"}));
  Send::SendMsg(SendType::SetDesc, {1});
  EXPECT_EQ(ShownTexts(*d), (std::vector<std::string>{"1"}));
  Send::SendMsg(SendType::SetDesc, {42});  // no such text: all hidden
  EXPECT_TRUE(ShownTexts(*d).empty());
  // Text 4 is shown again first, so that the bad message below has something to hide. Straight
  // after 42 the list would be empty anyway.
  Send::SendMsg(SendType::SetDesc, {4});
  engine::LogCapture log;
  Send::SendMsg(SendType::SetDesc, {"4"});  // not a number: logged, nothing shown
  EXPECT_TRUE(ShownTexts(*d).empty());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

TEST_F(DialogWindowTest, AClosedDialogIgnoresSetDesc) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Send::SendMsg(SendType::SetDesc, {3});
  Mgr().CloseWindow<DialogWindow>();
  // No time has passed since CloseWindow, so messages must be ignored from the close itself, not
  // only once the box has finished shrinking.
  Send::SendMsg(SendType::SetDesc, {5});
  EXPECT_EQ(ShownTexts(*d), (std::vector<std::string>{"3"}));
}

TEST_F(DialogWindowTest, TheNextButtonHidesItselfAndTheBoxShrinksBeforeTheWindowHides) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Send::SendMsg(SendType::SetDesc, {0});
  // The box starts at scale 0 and must be full size within 0.3 s. The button can be tapped where
  // it is seen only after that.
  EXPECT_NEAR(d->guide()->local_scale().x, 0.f, 1e-5f);
  Step(0.3f);
  EXPECT_NEAR(d->guide()->local_scale().x, 1.f, 1e-5f);

  // Pressed on screen, where the player sees it.
  update_ui_layout(ui_->scene);
  const engine::Vec3 p = d->btnClose()->transform().position();
  Tap({p.x, p.y});
  EXPECT_FALSE(d->btnClose()->game_object().active_self());
  // Open and active are separate states: the manager reports the window closed at the tap, but its
  // object stays active until the box has shrunk, here between 0.1 and 0.3 s later.
  EXPECT_FALSE(Mgr().IsOpen("DialogWindow"));
  Step(0.1f);
  EXPECT_TRUE(d->game_object().active_self());
  EXPECT_LT(d->guide()->local_scale().x, 0.9f);
  Step(0.2f);
  EXPECT_FALSE(d->game_object().active_self());

  // The next opening shows the button again.
  Mgr().OpenWindow<DialogWindow>();
  EXPECT_TRUE(d->btnClose()->game_object().active_self());
}

TEST_F(DialogWindowTest, MovesOffAButtonThatComesUnderItAndStaysOnTheScreenWhenResized) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Step(0.5f);
  // The button is placed at this very centre, so it is certain to lie under the box and the dialog
  // has to move.
  const engine::Vec2 first = d->placedCentre();
  // A button shows up under the box, on a canvas of its own (a window open before it).
  engine::GameObject& canvas = ui_->canvas("Panel");
  engine::GameObject& b = ui_->box("Button", canvas, first, {200.f, 100.f});
  b.add_component<engine::Button>();
  // No message is sent here: the open dialog must notice the new button by itself.
  Step(0.5f);
  EXPECT_NE(d->placedCentre(), first);
  ExpectClear(DrawnBox(), &b.transform(), "the button");
  const struct { int w, h; } shapes[] = {{450, 800}, {390, 844}, {844, 390}, {1280, 720}, {700, 1000}};
  for (const auto& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << sh.w << "x" << sh.h);
    // The dialog stays open through all the shapes, so each placement starts from the one left by
    // the shape before.
    engine::Input::set_screen(sh.w, sh.h, 1.f);
    Step(0.5f);
    const engine::UiRect box = DrawnBox();
    // The intersection equals the box only if the whole box lies on the screen.
    EXPECT_EQ(box.intersect(engine::UiScreen::current().rect()), box);
    ExpectClear(box, &b.transform(), "the button");
  }
}

TEST_F(DialogWindowTest, ReopenedWhileShrinkingItStaysOpen) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Step(0.3f);
  Mgr().CloseWindow<DialogWindow>();
  Step(0.1f);
  Mgr().OpenWindow<DialogWindow>();
  // Longer than the rest of the interrupted shrink, so a closing animation left running would have
  // hidden the window by now.
  Step(0.5f);
  EXPECT_TRUE(d->game_object().active_self());
  EXPECT_NEAR(d->guide()->local_scale().x, 1.f, 1e-5f);
}

TEST_F(DialogWindowTest, TheSpeechBoxKeepsTapsOnItOffTheWorldBehind) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Step(0.3f);
  update_ui_layout(ui_->scene);
  const engine::Vec3 box = d->guide()->position();
  ui_->press({box.x - 200.f, box.y});  // on the text, away from the button
  // Read between press and release, while the pointer is still held down.
  EXPECT_TRUE(engine::UiEventSystem::instance().pressed_on_ui());
  ui_->release({box.x - 200.f, box.y});
  EXPECT_TRUE(Mgr().IsOpen("DialogWindow"));  // only its button closes it
}

// ---- the dialog in the shipped world ----------------------------------------------------

// Every step that opens a text with the world pointer, at every screen shape: the box is on the
// screen and covers neither the pointer, nor the spot it points at, nor the step's buttons and
// pieces.
TEST_F(WorldTest, TheDialogCoversNoTargetOfItsStepOnAnyScreenShape) {
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{450, 800}, {390, 844}, {844, 390}, {1280, 720}, {700, 1000}};
  const GuideStep steps[] = {GuideStep::DriveCar, GuideStep::FirstSquare, GuideStep::PickPieces,
                             GuideStep::FirstRoom, GuideStep::TicketLine};
  for (const Shape& sh : shapes) {
    for (const GuideStep step : steps) {
      SCOPED_TRACE(::testing::Message() << sh.w << "x" << sh.h << " " << GuideStepName(step));
      // Each pair of shape and step gets a fresh world, 5 x 5 = 25 in all. The first call takes
      // down the world that the test framework set up, and the framework takes down the last one.
      TearDown();
      SetUp();
      // Set after SetUp and before Start, so the step begins on this shape.
      engine::Input::set_screen(sh.w, sh.h, 1.f);
      Start(ToInt(step));
      BattleMgr& battle = BattleMgr::Instance();
      // These two steps also need their mode entered; the others are checked as Start leaves them.
      if (step == GuideStep::FirstSquare) {
        battle.SetGuide(step);
        SwitchTo(BattleState::Map);
      } else if (step == GuideStep::PickPieces) {
        battle.SetGuide(step);
        battle.SwitchState(BattleState::Search);
        // The search mode is entered in order: the state, the warehouse, then the camera. The
        // pointer is set on the first pieces only after 1.1 s.
        Send::SendMsg(SendType::SetWareHouse, {0});
        Send::SendMsg(SendType::ChangeCameraMode);
        Run(1.1f);
        WorldViewMgr::Instance().SetGuide(WorldViewMgr::Instance().GetFirstPiecePoint());  // the door opened
      }
      // Gives the box time to pop in fully before it is measured.
      Run(1.f);
      ASSERT_TRUE(WindowMgr::Instance().IsOpen(DialogWindow::kWindowName));
      ASSERT_TRUE(Guide().active_in_hierarchy());
      const engine::UiRect box = DrawnBox();
      const engine::UiRect screen = engine::UiScreen::current().rect();
      EXPECT_EQ(box.intersect(screen), box);
      ExpectClear(box, &Guide().transform(), "the pointer");
      const engine::Camera* cam = CameraDrawing(Guide());
      ASSERT_NE(cam, nullptr);
      // The camera answers in pixels while the box is in screen units, so the point is converted
      // with to_units before the two are compared.
      const engine::Vec3 tip =
          cam->world_to_screen_point(Guide().transform().position(), float(sh.w), float(sh.h));
      EXPECT_FALSE(box.contains(engine::UiScreen::current().to_units({tip.x, tip.y})))
          << "the spot it points at";
      WorldView& v = View();
      // Steps without a case here, such as FirstRoom and TicketLine, are checked against the
      // pointer and its spot alone.
      switch (step) {
        case GuideStep::DriveCar:
          ExpectClear(box, v.car()->GetCarGOPos(), "GO");
          break;
        case GuideStep::FirstSquare:
          ExpectClear(box, v.mapView()->GetFirstPoint()->find("Canvas/btnUnlock"), "the unlock button");
          ExpectClear(box, v.mapView()->GetFirstPoint()->find("Canvas/btnBuy"), "the search button");
          break;
        case GuideStep::PickPieces:
          // An empty list would let the loop below pass without checking a single piece.
          ASSERT_FALSE(v.GetFirstPiecePoint().empty());
          for (engine::Transform* piece : v.GetFirstPiecePoint())
            ExpectClear(box, piece, piece->game_object().name().c_str());
          break;
        default:
          break;
      }
    }
  }
}

TEST_F(WorldTest, TheDialogClosesOnceItsStepOrItsModeIsLeft) {
  Start(0);
  WindowMgr& windows = WindowMgr::Instance();
  BattleMgr& battle = BattleMgr::Instance();
  ASSERT_TRUE(windows.IsOpen(DialogWindow::kWindowName));
  Run(0.2f);
  battle.SetGuide(GuideStep::FirstSquare);  // the drive began; its text has had its time
  // One frame is enough for the dialog to see that the step has changed.
  Frame();
  EXPECT_FALSE(windows.IsOpen(DialogWindow::kWindowName));

  // Step 2's text in the warehouse; the player goes home with the step not done.
  battle.SetGuide(GuideStep::PickPieces);
  SwitchTo(BattleState::Search);
  WindowMgr::Instance().OpenWindow(DialogWindow::kWindowName);
  Send::SendMsg(SendType::SetDesc, {GuideRow(GuideStep::PickPieces).dialog});
  Run(0.2f);
  ASSERT_TRUE(windows.IsOpen(DialogWindow::kWindowName));
  battle.SwitchState(BattleState::Show);
  Frame();
  EXPECT_FALSE(windows.IsOpen(DialogWindow::kWindowName));
  // The camera change and the half second after it must not bring the text back, although the
  // guide is still at PickPieces.
  Send::SendMsg(SendType::ChangeCameraMode);
  Run(0.5f);
  EXPECT_FALSE(windows.IsOpen(DialogWindow::kWindowName));

  // A step's entry text, opened by the event that moves the step on: it belongs to the new step.
  battle.SetGuide(GuideStep::FirstRoom);
  windows.OpenWindow(DialogWindow::kWindowName);
  // The entry text of PressBagCopy is sent while the guide is still at FirstRoom. A dialog that
  // closed on every change of step would lose it at the next line.
  Send::SendMsg(SendType::SetDesc, {GuideRow(GuideStep::PressBagCopy).entryDialog});
  battle.SetGuide(GuideStep::PressBagCopy);
  Run(0.5f);
  EXPECT_TRUE(windows.IsOpen(DialogWindow::kWindowName));
}

TEST(DescMgr, AnswersTheTipTextOfEachKindInThePlayersLanguage) {
  // Singletons are dropped before and after, so the language chosen here does not carry over into
  // other tests.
  DropAllSingletonsForTests();
  engine::Resources::set_root(GameContentDir());
  TextMgr::Instance().UseLanguage("en");
  DescMgr::Instance().Init();
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotMoney), "Not Enough Money!");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotFragment), "Not Enough Fragment!");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::HaveHigher),
            "This Item Of Same or Higher Level Have been Showed!");
  // There is no second Init after the switch, so GetDic has to answer in the language in use at
  // the time of the call.
  TextMgr::Instance().UseLanguage("de");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotMoney), "Nicht genug Gold!");
  TextMgr::Instance().UseLanguage("en");
  engine::LogCapture log;
  // A kind without a text gives an empty string and a logged error.
  EXPECT_EQ(DescMgr::Instance().GetDic(static_cast<DescType>(9)), "");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "DescMgr"));
  DropAllSingletonsForTests();
}

}  // namespace
}  // namespace curio::testing
