// The tutorial dialog on the shipped template: one text at a time, the next button, the
// speech box popping in and out; and the tip texts.
#include "game/ui/dialog_window.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/frame/send.h"
#include "game/model/guide_steps.h"
#include "game/ui/desc_mgr.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

class DialogWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
  }
  static std::vector<std::string> ShownTexts(const DialogWindow& d) {
    std::vector<std::string> shown;
    for (engine::Transform* c : d.textRoot()->children())
      if (c->game_object().active_self()) shown.push_back(c->game_object().name());
    return shown;
  }
};

TEST_F(DialogWindowTest, HasFourteenNumberedTextsThatSaySomething) {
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
    return UiUtil::GetChildControl<engine::Text>(d->textRoot(), std::to_string(text)) != nullptr;
  };
  EXPECT_TRUE(shipped(kSecondSquareUnlockedText));
  for (const GuideStepRow& row : GuideTable()) {
    SCOPED_TRACE(GuideStepName(row.step));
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
  Send::SendMsg(SendType::SetDesc, {5});
  EXPECT_EQ(ShownTexts(*d), (std::vector<std::string>{"3"}));
}

TEST_F(DialogWindowTest, TheNextButtonHidesItselfAndTheBoxShrinksBeforeTheWindowHides) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Send::SendMsg(SendType::SetDesc, {0});
  EXPECT_NEAR(d->guide()->local_scale().x, 0.f, 1e-5f);
  Step(0.3f);
  EXPECT_NEAR(d->guide()->local_scale().x, 1.f, 1e-5f);

  // Pressed on screen, where the player sees it.
  update_ui_layout(ui_->scene);
  const engine::Vec3 p = d->btnClose()->transform().position();
  Tap({p.x, p.y});
  EXPECT_FALSE(d->btnClose()->game_object().active_self());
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

TEST_F(DialogWindowTest, ReopenedWhileShrinkingItStaysOpen) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Step(0.3f);
  Mgr().CloseWindow<DialogWindow>();
  Step(0.1f);
  Mgr().OpenWindow<DialogWindow>();
  Step(0.5f);
  EXPECT_TRUE(d->game_object().active_self());
  EXPECT_NEAR(d->guide()->local_scale().x, 1.f, 1e-5f);
}

TEST_F(DialogWindowTest, TheSpeechBoxLetsTapsThroughToTheWorld) {
  Mgr().OpenWindow<DialogWindow>();
  DialogWindow* d = DialogWindow::Instance();
  Step(0.3f);
  update_ui_layout(ui_->scene);
  const engine::Vec3 box = d->guide()->position();
  ui_->press({box.x - 200.f, box.y});  // on the text, away from the button
  EXPECT_FALSE(engine::UiEventSystem::instance().pressed_on_ui());
  ui_->release({box.x - 200.f, box.y});
}

TEST(DescMgr, AnswersTheTipTextOfEachKindInThePlayersLanguage) {
  DropAllSingletonsForTests();
  engine::Resources::set_root(GameContentDir());
  TextMgr::Instance().UseLanguage("en");
  DescMgr::Instance().Init();
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotMoney), "Not Enough Money!");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotFragment), "Not Enough Fragment!");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::HaveHigher),
            "This Item Of Same or Higher Level Have been Showed!");
  TextMgr::Instance().UseLanguage("de");
  EXPECT_EQ(DescMgr::Instance().GetDic(DescType::NotMoney), "Nicht genug Gold!");
  TextMgr::Instance().UseLanguage("en");
  engine::LogCapture log;
  EXPECT_EQ(DescMgr::Instance().GetDic(static_cast<DescType>(9)), "");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "DescMgr"));
  DropAllSingletonsForTests();
}

}  // namespace
}  // namespace curio::testing
