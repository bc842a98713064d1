// Texts by id follow the table and the player's text size, and shrink to fit their rect.
#include "engine/ui/text_table.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTable::reset();
    GlyphAtlas::instance().set_pixels_per_unit(1.f);
  }
  void TearDown() override { TextTable::reset(); }

  Text& label(Vec2 size, float font_size, HorizontalOverflow h = HorizontalOverflow::Overflow) {
    GameObject& canvas = ui_.canvas("Canvas");
    GameObject& box = ui_.box("Label", canvas, Vec2(0, 0), size, false);
    Text& t = box.add_component<Text>();
    t.set_font_size(font_size);
    t.set_horizontal_overflow(h);
    update_ui_layout(ui_.scene);
    return t;
  }

  test::UiScene ui_;
};

TEST_F(TextTableTest, TextsWithAnIdFollowTheTableUntilGivenALiteral) {
  Text& t = label(Vec2(600, 80), 30.f);
  t.set_text("Authored");
  t.set_text_id("menu.play");
  t.layout();
  EXPECT_EQ(t.text(), "Authored");  // no table yet: the authored text stays

  TextTable::set("en", {{"menu.play", "Play"}});
  t.layout();
  EXPECT_EQ(t.text(), "Play");
  TextTable::set("de", {{"menu.play", "Spielen"}}, {{"menu.play", "Play"}, {"menu.quit", "Quit"}});
  t.layout();
  EXPECT_EQ(t.text(), "Spielen");
  t.set_text_id("menu.quit");
  EXPECT_EQ(t.text(), "Quit");  // the fallback covers what the language lacks

  t.set_text("42 gold");
  TextTable::set("es", {{"menu.quit", "Salir"}});
  t.layout();
  EXPECT_EQ(t.text(), "42 gold");
  EXPECT_TRUE(t.text_id().empty());
}

TEST_F(TextTableTest, AMissingIdLogsOnceAndAnswersTheId) {
  TextTable::set("en", {});
  LogCapture log;
  EXPECT_EQ(TextTable::get("nope.text"), "nope.text");
  EXPECT_EQ(TextTable::get("nope.text"), "nope.text");
  int errors = 0;
  for (const auto& l : log.lines()) errors += l.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
}

TEST_F(TextTableTest, TheTextScaleGrowsTextsThatHaveRoomAndShrinksOnesThatWouldOverflow) {
  Text& roomy = label(Vec2(700, 200), 30.f);
  roomy.set_text("Sound");
  TextTable::set_text_scale(1.4f);
  EXPECT_NEAR(roomy.applied_font_size(), 42.f, 1e-3f);
  EXPECT_TRUE(roomy.fits());
  TextTable::set_text_scale(0.9f);
  EXPECT_NEAR(roomy.applied_font_size(), 27.f, 1e-3f);
  TextTable::set_text_scale(7.f);  // clamped
  EXPECT_FLOAT_EQ(TextTable::text_scale(), TextTable::kMaxScale);

  // A label whose box holds it at 1x but not at 1.4x: smaller than 42, still fitting.
  Text& tight = label(Vec2(0, 60), 30.f);
  tight.set_text("Battery saver");
  const float w = measure_text("Battery saver", TextStyle{30.f}).x;
  tight.game_object().get_component<RectTransform>()->set_size_delta(Vec2(w + 4.f, 60.f));
  update_ui_layout(ui_.scene);
  TextTable::set_text_scale(1.4f);
  EXPECT_TRUE(tight.fits());
  EXPECT_LT(tight.applied_font_size(), 42.f);
  EXPECT_GE(tight.applied_font_size(), 30.f - 1e-3f);
}

TEST_F(TextTableTest, ShrinkingStopsAtTheFloorAndReportsTheOverflow) {
  Text& t = label(Vec2(120, 60), 30.f);
  t.set_text("Einstellungen speichern");
  EXPECT_FALSE(t.fits());
  EXPECT_NEAR(t.applied_font_size(), 30.f * TextTable::kMinFit, 1e-3f);

  // A wrapped text that must break inside a word does not fit either.
  Text& wrapped = label(Vec2(150, 400), 30.f, HorizontalOverflow::Wrap);
  wrapped.set_text("Hintergrundmusiklautstärke");
  EXPECT_FALSE(wrapped.fits());
  wrapped.set_text("Ton an");
  EXPECT_TRUE(wrapped.fits());
  // A word just wider than the rect shrinks until the wrap no longer breaks it.
  Text& number = label(Vec2(134, 86), 26.f, HorizontalOverflow::Wrap);
  number.set_bold(true);
  TextTable::set_text_scale(1.4f);
  number.set_text("12.35e6");
  EXPECT_TRUE(number.fits());
  EXPECT_EQ(number.layout().lines.size(), 1u);

  // Without fitting the text keeps its scaled size even when it overflows.
  t.set_fit_enabled(false);
  t.set_text("Einstellungen speichern!");
  EXPECT_NEAR(t.applied_font_size(), 42.f, 1e-3f);
}

}  // namespace
}  // namespace engine
