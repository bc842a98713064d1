// View helpers, the UI root and the window layer's hooks into the application state switch.
#include "game/ui/util.h"

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/frame/game_state_mgr.h"
#include "game/ui/framework_windows.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

using Log = std::vector<std::string>;

// Hands the event straight to the area, without a pointer position or hit test. Only the type is
// filled in; the other fields keep their defaults.
void Deliver(engine::PointerArea& area, engine::PointerEventType type) {
  engine::PointerEvent e;
  e.type = type;
  area.deliver(e);
}

TEST_F(WindowTest, GetChildControlFollowsDirectChildrenOnly) {
  engine::GameObject& win = ui_->scene.create("Win");
  engine::GameObject& root = ui_->scene.create("Root", &win.transform());
  engine::GameObject& bg = ui_->scene.create("BG", &root.transform());
  engine::GameObject& close = ui_->scene.create("btnClose", &bg.transform());
  close.add_component<engine::Button>();
  close.set_active(false);  // hidden controls are found too

  EXPECT_EQ(UiUtil::GetChildControl<engine::Button>(&win, "Root/BG/btnClose"),
            close.get_component<engine::Button>());
  EXPECT_EQ(UiUtil::GetChildControl<engine::Transform>(&win, "Root/BG"), &bg.transform());
  // The search may start from a transform as well as an object, and may ask for the object itself
  // instead of a component.
  EXPECT_EQ(UiUtil::GetChildControl<engine::GameObject>(&win.transform(), "Root"), &root);
  // Capture starts before the three failing lookups, so the empty log at the end shows that a
  // failed lookup returns null silently.
  engine::LogCapture log;
  EXPECT_EQ(UiUtil::GetChildControl<engine::Button>(&win, "BG/btnClose"), nullptr);  // not a direct child
  EXPECT_EQ(UiUtil::GetChildControl<engine::Button>(&win, "Root/BG"), nullptr);      // no such component
  EXPECT_EQ(UiUtil::GetChildControl<engine::Button>(static_cast<engine::GameObject*>(nullptr), "Root"),
            nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(WindowTest, AddMissingComponentAddsOnlyOnce) {
  engine::GameObject& go = ui_->scene.create("Go");
  engine::CanvasGroup* first = UiUtil::AddMissingComponent<engine::CanvasGroup>(&go);
  ASSERT_NE(first, nullptr);
  engine::Button& other = go.add_component<engine::Button>();
  // Given a component, the helper works on the object that carries it, so passing the button finds
  // the group added by the first call.
  EXPECT_EQ(UiUtil::AddMissingComponent<engine::CanvasGroup>(&other), first);
  std::vector<engine::CanvasGroup*> all;
  go.get_components(all);
  EXPECT_EQ(all.size(), 1u);
  // The cast gives the null pointer a type, which selects the component form of the helper. The
  // result is null and nothing is added.
  EXPECT_EQ(UiUtil::AddMissingComponent<engine::CanvasGroup>(static_cast<engine::Component*>(nullptr)),
            nullptr);
}

TEST_F(WindowTest, PointerAndButtonHooksComeAndGo) {
  engine::GameObject& go = ui_->scene.create("Go");
  auto& area = go.add_component<engine::PointerArea>();
  int drags = 0;
  // The id returned here is needed to remove the listener. Of the three deliveries below only the
  // first counts: Down is another type, and the last Drag comes after the removal, so drags ends
  // at 1.
  const engine::ListenerId id = UiUtil::AddListener(&area, engine::PointerEventType::Drag,
                                                    [&](const engine::PointerEvent&) { ++drags; });
  Deliver(area, engine::PointerEventType::Drag);
  Deliver(area, engine::PointerEventType::Down);
  UiUtil::RemoveListener(&area, engine::PointerEventType::Drag, id);
  Deliver(area, engine::PointerEventType::Drag);
  EXPECT_EQ(drags, 1);
  // An id of 0 means that no listener was added.
  EXPECT_EQ(UiUtil::AddListener(nullptr, engine::PointerEventType::Drag, [](const engine::PointerEvent&) {}),
            0u);

  auto& button = go.add_component<engine::Button>();
  int clicks = 0;
  ButtonHook hook;
  hook.Add(&button, [&] { ++clicks; });
  // The amounts tell the outcomes apart: one click gives 10 if the second callback replaced the
  // first, 11 if both ran and 1 if the first was kept.
  hook.Add(&button, [&] { clicks += 10; });  // replaces the first
  button.click();
  EXPECT_EQ(clicks, 10);
  hook.Remove();
  button.click();
  EXPECT_EQ(clicks, 10);
  // The unchanged click count shows that the callback no longer runs; this shows that the button
  // has no leftover listener either.
  EXPECT_EQ(button.listener_count(), 0u);
}

TEST_F(WindowTest, SetSpriteLogsAMissingPictureAndClearsTheImage) {
  UseShippedContent();
  engine::GameObject& go = ui_->scene.create("Img");
  go.add_component<engine::RectTransform>();
  auto& image = go.add_component<engine::Image>();
  UiUtil::SetSprite(&image, "coin", "Icon", true);
  ASSERT_NE(image.sprite(), nullptr);
  // With true as the last argument the rect takes the picture's own size, so its width must equal
  // the sprite's pixel width.
  EXPECT_NEAR(go.get_component<engine::RectTransform>()->size().x, image.sprite()->pixel_size.x, 1e-4f);

  engine::LogCapture log;
  // The image still holds the coin from above, so the null sprite afterwards proves that a failed
  // load clears the old picture. Two errors are expected, one with the full atlas path and one
  // with the shorter name.
  UiUtil::SetSprite(&image, "nothing", "Icon", true);
  EXPECT_EQ(image.sprite(), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/Icon/nothing, failed!"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Sprite is null Icon/nothing"));
  UiUtil::SetSprite(nullptr, "coin", "Icon");  // nothing to set on: nothing happens
}

TEST_F(WindowTest, HexColorKeepsTheChannelOrderAndTurnsABadTextTransparent) {
  // Each pair of hex digits is one channel in the order red, green, blue, alpha: 33 is 51, 66 is
  // 102, 99 is 153 and CC is 204, each divided by 255. Four different values make any swapped
  // channels show.
  EXPECT_EQ(UiUtil::HexColor("#336699CC"),
            (engine::Color{51.f / 255.f, 102.f / 255.f, 153.f / 255.f, 204.f / 255.f}));
  // Six digits carry no alpha, so the color is opaque.
  EXPECT_EQ(UiUtil::HexColor("#FF0000"), (engine::Color{1.f, 0.f, 0.f, 1.f}));
  engine::LogCapture log;
  // Two digits are too few for a color. The result is zero in every channel, alpha included, and
  // the error quotes the bad text.
  EXPECT_EQ(UiUtil::HexColor("#12"), (engine::Color{0.f, 0.f, 0.f, 0.f}));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Hex #12 To Color Failed!"));
}

TEST_F(WindowTest, TheShippedUiRootHasFourLayersAndAUiCamera) {
  UseShippedContent();
  engine::LogCapture log;
  UIRootTwoD* root = UIRootTwoD::Create();
  ASSERT_NE(root, nullptr);
  // The fallback that builds the root in code logs an error, as a later test shows, so a clean log
  // means the root came from the shipped template.
  EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Warning), 0u);
  const std::pair<engine::Transform*, engine::UiLayer> layers[] = {
      {root->normalCanvas(), engine::UiLayer::Normal},
      {root->modalCanvas(), engine::UiLayer::Modal},
      {root->tipCanvas(), engine::UiLayer::Tips},
      {root->systemCanvas(), engine::UiLayer::System}};
  for (auto [t, layer] : layers) {
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->game_object().get_component<engine::Canvas>(), nullptr);
    EXPECT_EQ(t->game_object().get_component<engine::Canvas>()->layer(), layer);
  }
  ASSERT_NE(root->uiCamera(), nullptr);
  EXPECT_EQ(root->uiCamera()->game_object().name(), "UICamera");
  EXPECT_EQ(UIRootTwoD::Create(), root);  // the live root is kept
}

TEST_F(WindowTest, ASecondUiRootDestroysItself) {
  UseShippedContent();
  UIRootTwoD* first = UIRootTwoD::Create();
  engine::LogCapture log;
  engine::GameObject& other = ui_->scene.create("OtherRoot");
  // The duplicate is detected while the component is being added: the warning and the destroyed
  // mark are checked straight away, with no frame in between.
  other.add_component<UIRootTwoD>();
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, " UIRoot2D Already Awaked !!! "));
  EXPECT_TRUE(other.is_destroyed());
  EXPECT_EQ(UIRootTwoD::Instance(), first);
}

TEST_F(WindowTest, WithoutItsTemplateTheUiRootIsBuiltInCode) {
  UseTestContent();
  // This removes the copy in the temporary content folder, not the shipped file. The cache is
  // cleared next, so that a template loaded earlier cannot stand in for the removed one.
  std::filesystem::remove(dir_ / "ui/UIRoot.json");
  engine::Resources::clear_cache();
  engine::LogCapture log;
  UIRootTwoD* root = UIRootTwoD::Create();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ui/UIRoot"));
  EXPECT_NE(root->systemCanvas(), nullptr);
  EXPECT_NE(root->uiCamera(), nullptr);
  // SortWindow puts a window under the layer of its type.
  engine::GameObject& win = ui_->scene.create("Win_X");
  root->SortWindow(&win.transform(), WindowType::System);
  EXPECT_EQ(win.transform().parent(), root->systemCanvas());
  // A window type made from the bare number 7 must leave the window under the system canvas, where
  // the call before put it.
  root->SortWindow(&win.transform(), static_cast<WindowType>(7));
  EXPECT_EQ(win.transform().parent(), root->systemCanvas());
}

TEST_F(WindowTest, TheStateSwitchClosesEveryGroupAndOpensTheLoadingWindow) {
  UseTestContent();
  // The test content holds only the UI root, the mask and the close catcher, so the loading
  // window's template has to be copied in before the state switch opens it.
  Write("ui/Win_LoadingWindow.json",
        ReadFile(std::filesystem::path(GameContentDir()) / "ui/Win_LoadingWindow.json"));
  AddProbe("ProbeA", R"("group": 0)");
  AddProbe("ProbeB", R"("group": 4)");
  AddProbe("ProbeC", R"("group": 5)");
  bool battle = false;
  GameStateHooks hooks;
  hooks.start_battle = [&] { battle = true; };
  // The order matters: the battle hook is set before the window layer is installed, so the layer
  // has to add its own hooks without dropping this one.
  GameStateMgr::Instance().SetHooks(hooks);
  InstallWindowLayer();
  Mgr().OpenWindow("ProbeA");
  Mgr().OpenWindow("ProbeB");
  Mgr().OpenWindow("ProbeC");
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // The probes of groups 0 and 4 are closed, while the one of group 5 stays open. It comes first
  // in the list because it was opened before the loading window.
  EXPECT_EQ(Mgr().openList(), (Log{"ProbeC", "LoadingWindow"}));
  EXPECT_EQ(Mgr().GetWindow("LoadingWindow")->transform().parent(), UIRootTwoD::Instance()->systemCanvas());
  // Start-up closes it again in the same frame: it is gone at once.
  Mgr().CloseWindow<LoadingWindow>();
  // No frame is stepped after the close, so the window must already be inactive. It can still be
  // looked up, which means closing hides it without removing it.
  EXPECT_FALSE(Mgr().GetWindow("LoadingWindow")->game_object().active_self());
  // The battle hook installed before the window layer is kept.
  ASSERT_TRUE(GameStateMgr::Instance().Hooks().start_battle);
  // Calling the hook proves more than its presence does: a different function in the same slot
  // would leave battle false.
  GameStateMgr::Instance().Hooks().start_battle();
  EXPECT_TRUE(battle);
}

}  // namespace
}  // namespace curio::testing
