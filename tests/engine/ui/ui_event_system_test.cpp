// Pointer delivery: click rules, handlers found upwards, drags, the "over UI" query.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using test::UiScene;

// Plays pointer input into small UI scenes and checks which widgets react. Most tests use
// UiScene's press, move, release and tap, with positions measured from the screen centre and y
// pointing up; the world canvas test injects screen pixels through Input instead. The input goes
// to the UiEventSystem singleton, which picks the target and tells the Button, PointerArea,
// ScrollView or Slider found there or further up the tree. ButtonScene is the shared setup for the
// button tests: one button in the centre and a count of its clicks.
struct ButtonScene : UiScene {
  // These initialisers run in the order of declaration and each uses the one above it, so moving a
  // line up would use a reference that is not bound yet.
  GameObject& canvas_obj = canvas("Canvas");
  GameObject& btn = box("Btn", canvas_obj, Vec2(0), Vec2(200, 100));
  Button& button = btn.add_component<Button>();
  int clicks = 0;
  ButtonScene() {
    // The listener holds this, so a ButtonScene has to stay where it was constructed.
    button.add_listener([this] { ++clicks; });
  }
};

TEST(Button, ClicksOnlyWhenPressedAndReleasedInside) {
  struct Case {
    const char* what;
    Vec2 press, release;
    int clicks;
  };
  // The button covers x from -100 to 100 and y from -50 to 50, so (90, 40) is just inside while
  // 300 on either axis is well outside.
  const Case cases[] = {
      {"inside, inside", {0, 0}, {90, 40}, 1},
      {"inside, outside", {0, 0}, {0, 300}, 0},
      {"outside, inside", {0, 300}, {0, 0}, 0},
      {"outside, outside", {300, 0}, {300, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene per case keeps clicks and press state from leaking into the next one.
    ButtonScene s;
    s.press(c.press);
    s.move(c.release);
    s.release(c.release);
    EXPECT_EQ(s.clicks, c.clicks);
  }
}

TEST(Button, DoesNotClickWhenNotInteractable) {
  {
    ButtonScene s;
    s.button.set_interactable(false);
    s.tap(Vec2(0));
    EXPECT_EQ(s.clicks, 0);
  }
  {
    ButtonScene s;
    // The button itself stays interactable here; the group on its object is what blocks the click.
    s.btn.add_component<CanvasGroup>().set_interactable(false);
    s.tap(Vec2(0));
    EXPECT_EQ(s.clicks, 0);
  }
  {
    // Turned off between press and release.
    ButtonScene s;
    s.press(Vec2(0));
    // Being interactable at the press is not enough, since the state at the release counts too.
    s.button.set_interactable(false);
    s.release(Vec2(0));
    EXPECT_EQ(s.clicks, 0);
  }
}

TEST(Button, ListenersAreAddedAndRemovedByIdEvenDuringAClick) {
  ButtonScene s;
  int other = 0;
  // Declared ahead of the first listener, which captures it by reference and reads the id only
  // when the click arrives, after it has been filled in.
  ListenerId second = 0;
  const ListenerId first = s.button.add_listener([&] {
    s.button.remove_listener(second);  // removed while the click is delivered: not called
  });
  second = s.button.add_listener([&] { ++other; });
  s.tap(Vec2(0));
  // The scene's own listener was added first and has already counted when the next one removes the
  // third.
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(s.button.remove_listener(first));
  // An id can be removed only once; a second attempt reports false.
  EXPECT_FALSE(s.button.remove_listener(first));
  s.button.remove_all_listeners();
  s.tap(Vec2(0));
  // Removing all listeners also took the scene's own counter, so this tap leaves the count at 1.
  EXPECT_EQ(s.clicks, 1);
}

TEST(Button, AButtonHiddenWhilePressedComesBackReleased) {
  ButtonScene s;
  int ups = 0;
  s.button.add_listener([] {});
  PointerArea& area = s.btn.add_component<PointerArea>();
  area.add_listener(PointerEventType::Up, [&](const PointerEvent&) { ++ups; });
  s.press(Vec2(0));
  EXPECT_TRUE(s.button.pressed());
  s.btn.set_active(false);  // the press opened something that hid this window
  s.release(Vec2(0));
  // The button drops its pressed state although no Up event reached the hidden object; otherwise
  // it would look held when shown again.
  EXPECT_FALSE(s.button.pressed());
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(ups, 0);  // hidden hooks hear nothing
}

TEST(Button, AChildPictureClicksItsParentButton) {
  ButtonScene s;
  s.box("Icon", s.btn, Vec2(0), Vec2(50, 50));
  // The icon has no handler of its own, so the search goes up from it to the button.
  s.tap(Vec2(0));
  EXPECT_EQ(s.clicks, 1);
  // A picture above the button that belongs to someone else swallows the tap.
  s.box("Cover", s.canvas_obj, Vec2(0), Vec2(60, 60));
  s.tap(Vec2(0));
  EXPECT_EQ(s.clicks, 1);
  // At x = 80 the tap is past the cover's edge at 30 but still within the button's at 100.
  s.tap(Vec2(80, 0));
  EXPECT_EQ(s.clicks, 2);
}

TEST(UiEventSystem, PointerAreaGetsPressReleaseAndDrag) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& trigger = ui.box("SelectTrigger", canvas, Vec2(0), Vec2(750, 750));
  PointerArea& area = trigger.add_component<PointerArea>();
  std::vector<std::string> log;
  for (auto [type, name] : {std::pair{PointerEventType::Down, "down"},
                            {PointerEventType::Up, "up"},
                            {PointerEventType::Click, "click"},
                            {PointerEventType::BeginDrag, "begin"},
                            {PointerEventType::Drag, "drag"},
                            {PointerEventType::EndDrag, "end"}}) {
    // The init-capture copies the name into the listener, because the loop variable is gone by the
    // time events arrive.
    area.add_listener(type, [&log, n = name](const PointerEvent&) { log.push_back(n); });
  }
  ui.press(Vec2(0));
  EXPECT_TRUE(UiEventSystem::instance().pointer_over_ui());
  EXPECT_TRUE(UiEventSystem::instance().pressed_on_ui());
  ui.move(Vec2(2, 0));  // below the drag threshold
  ui.move(Vec2(100, 0));
  ui.move(Vec2(150, 0));
  ui.release(Vec2(150, 0));
  // The move to 100 passes the threshold and gives only the begin; the move to 150 gives the one
  // drag. The click still comes, since the release lies inside the same area, and the end of the
  // drag follows it.
  const std::vector<std::string> want{"down", "begin", "drag", "up", "click", "end"};
  EXPECT_EQ(log, want);

  // Release outside the area: up still goes to the pressed area, no click.
  log.clear();
  ui.press(Vec2(0));
  // No move comes in between, so the jump to the release point starts the drag by itself. The area
  // ends at 375, which puts 600 outside.
  ui.release(Vec2(0, 600));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST(UiEventSystem, PointerOverUiIsFalseOverEmptyScreen) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  ui.box("Panel", canvas, Vec2(0, 400), Vec2(750, 100));
  ui.press(Vec2(0, -300));
  EXPECT_FALSE(UiEventSystem::instance().pointer_over_ui());
  EXPECT_FALSE(UiEventSystem::instance().pressed_on_ui());
  ui.release(Vec2(0, -300));
  ui.press(Vec2(0, 400));
  EXPECT_TRUE(UiEventSystem::instance().pressed_on_ui());
  ui.move(Vec2(0, -300));  // a press that began on the UI keeps the pointer on the UI
  EXPECT_TRUE(UiEventSystem::instance().pointer_over_ui());
  ui.release(Vec2(0, -300));
  // With the press over, one more frame lets the query follow the pointer's real place again,
  // which is empty screen.
  ui.frame();
  EXPECT_FALSE(UiEventSystem::instance().pointer_over_ui());
}

TEST(UiEventSystem, ClicksAButtonOnAWorldCanvas) {
  UiScene ui(450, 800);
  GameObject& cam_obj = ui.scene.create("Camera");
  Camera& cam = cam_obj.add_component<Camera>();
  cam_obj.transform().set_position(Vec3(2, 3, -10));
  // The camera looks from the side and the car is turned by 30 degrees, so the pointer must be
  // projected onto a tilted plane; screen positions alone would not do.
  cam_obj.transform().look_at(Vec3(0, 0, 0));
  GameObject& car = ui.scene.create("Car");
  car.transform().set_euler_angles(Vec3(0, 30, 0));
  GameObject& canvas_obj = ui.scene.create("Canvas", &car.transform());
  Canvas& canvas = canvas_obj.add_component<Canvas>();
  canvas.set_mode(CanvasMode::World);
  canvas.set_world_size(Vec2(300, 300));
  canvas_obj.transform().set_local_scale(Vec3(0.01f));
  GameObject& btn = ui.box("btnGO", canvas_obj, Vec2(0, 50), Vec2(120, 60));
  int clicks = 0;
  btn.add_component<Button>().add_listener([&] { ++clicks; });

  // The size given here must match that of the scene, or the projected point would miss the
  // button.
  const Vec3 sp = cam.world_to_screen_point(btn.transform().position(), 450, 800);
  const Vec2 at(sp.x, sp.y);
  // Each step opens an input frame, injects the event and then runs the UI, so that press and
  // release are seen in separate frames.
  Input::begin_frame();
  Input::inject_down(at.x, at.y);
  ui.frame();
  EXPECT_TRUE(UiEventSystem::instance().pressed_on_ui());
  Input::begin_frame();
  Input::inject_up(at.x, at.y);
  ui.frame();
  EXPECT_EQ(clicks, 1);
  // Just below the button, on the empty canvas, the press is not on the UI.
  const Vec3 below = cam.world_to_screen_point(car.transform().position() + Vec3(0, -1.f, 0), 450, 800);
  Input::begin_frame();
  Input::inject_down(below.x, below.y);
  ui.frame();
  EXPECT_FALSE(UiEventSystem::instance().pressed_on_ui());
}

TEST(ScrollView, DragScrollsClampsAndCancelsTheClick) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& view = ui.box("Scroll", canvas, Vec2(0), Vec2(400, 300));
  ScrollView& sv = view.add_component<ScrollView>();
  sv.set_horizontal(false);
  // Without inertia the content stays where the release leaves it, so exact positions can be
  // checked.
  sv.set_inertia(false);
  GameObject& content = ui.box("Content", view, Vec2(0), Vec2(400, 900));
  auto* crt = content.get_component<RectTransform>();
  // Anchored and pivoted at the top, the content has y = 0 when scrolled to its start, and y grows
  // up to 900 - 300 = 600 at its end.
  crt->set_anchors(Vec2(0, 1), Vec2(1, 1));
  crt->set_pivot(Vec2(0.5f, 1));
  crt->set_size_delta(Vec2(0, 900));
  sv.set_content(crt);
  GameObject& entry = ui.box("Entry", content, Vec2(0, -50), Vec2(400, 100));
  entry.get_component<RectTransform>()->set_anchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
  int clicks = 0;
  entry.add_component<Button>().add_listener([&] { ++clicks; });
  update_ui_layout(ui.scene);
  EXPECT_NEAR(crt->anchored_position().y, 0.f, 1e-3f);
  EXPECT_NEAR(sv.normalized_position().y, 1.f, 1e-3f);

  // The entry covers y from 50 to 150 at first, so this press lands on its button.
  ui.press(Vec2(0, 90));
  ui.move(Vec2(0, 140));
  ui.move(Vec2(0, 290));
  ui.release(Vec2(0, 290));
  EXPECT_EQ(clicks, 0);
  // The full 290 - 90 = 200 counts; the stretch used to pass the drag threshold is not lost.
  EXPECT_NEAR(crt->anchored_position().y, 200.f, 1e-3f);

  // Dragging far past the end stops at the bottom of the content.
  ui.press(Vec2(0, -100));
  ui.move(Vec2(0, 600));
  ui.release(Vec2(0, 600));
  // The drag alone would give 200 + 700 = 900, which is held at 600.
  EXPECT_NEAR(crt->anchored_position().y, 600.f, 1e-3f);
  EXPECT_NEAR(sv.normalized_position().y, 0.f, 1e-3f);

  sv.set_normalized_position(Vec2(0, 1));
  EXPECT_NEAR(crt->anchored_position().y, 0.f, 1e-3f);
  // Scrolled back to the top, the entry is under y = 90 again, and a press without a drag clicks
  // it.
  ui.tap(Vec2(0, 90));
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, GlidesOnAfterAFlickAndStopsAtTheEnd) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& view = ui.box("Scroll", canvas, Vec2(0), Vec2(400, 300));
  ScrollView& sv = view.add_component<ScrollView>();
  sv.set_horizontal(false);
  GameObject& content = ui.box("Content", view, Vec2(0), Vec2(400, 900));
  auto* crt = content.get_component<RectTransform>();
  crt->set_anchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
  crt->set_pivot(Vec2(0.5f, 1));
  sv.set_content(crt);
  ui.press(Vec2(0, -100));
  // Four even steps of 20 move the content by 80 and leave it with a speed to glide on with.
  for (int i = 1; i <= 4; ++i) ui.move(Vec2(0, -100 + 20.f * static_cast<float>(i)));
  ui.release(Vec2(0, -20));
  const float at_release = crt->anchored_position().y;
  EXPECT_NEAR(at_release, 80.f, 1e-3f);
  for (int i = 0; i < 10; ++i) ui.frame();
  const float glided = crt->anchored_position().y;
  EXPECT_GT(glided, at_release + 10.f);
  for (int i = 0; i < 600; ++i) ui.frame();
  // The speed has to become exactly zero, not just very small, so that the view comes to a real
  // rest.
  EXPECT_EQ(sv.velocity(), Vec2(0.f));
  EXPECT_LE(crt->anchored_position().y, 600.f + 1e-3f);
  const float rest = crt->anchored_position().y;
  ui.frame();
  EXPECT_FLOAT_EQ(crt->anchored_position().y, rest);
}

TEST(Slider, ValueMovesTheFillAndFollowsThePointer) {
  UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& sld = ui.box("sldPercent", canvas, Vec2(0), Vec2(400, 40));
  GameObject& fill = ui.box("Fill", sld, Vec2(0), Vec2(0));
  fill.get_component<RectTransform>()->stretch_to_parent();
  Slider& slider = sld.add_component<Slider>();
  slider.set_fill(fill.get_component<RectTransform>());
  float seen = -1.f;
  // The start value of -1 lies outside the slider's range, so 0.25 can only come from the
  // listener, which set_value also calls.
  slider.add_listener([&](float v) { seen = v; });
  slider.set_value(0.25f);
  EXPECT_FLOAT_EQ(seen, 0.25f);
  EXPECT_NEAR(fill.get_component<RectTransform>()->size().x, 100.f, 1e-3f);
  slider.set_value(7.f);
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  ui.press(Vec2(-100, 0));  // a quarter along
  // The track runs from -200 to 200, so the press gives (-100 + 200) / 400 = 0.25 at once, without
  // a drag.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
  slider.set_interactable(false);
  ui.release(Vec2(-100, 0));
  ui.press(Vec2(100, 0));
  // This press would give 0.75 on an active slider; switched off, it keeps its value.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace engine
