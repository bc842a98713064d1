// Text layout with the real DejaVu fonts: wrapping, alignment, overflow, rich colour tags.
#include "engine/ui/text_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Lays out short strings with the real font faces and checks the resulting lines, glyphs and
// sizes. The fixture's lay() runs layout_text on a fresh TextLayout, so tests can compare results
// for different styles and rects side by side. Expected widths come from measure_text or from the
// face's own metrics, not from fixed numbers. The last test leaves the fixture and drives a Text
// component in a scene, counting how often it rebuilds its layout. Both routes share the
// GlyphAtlas singleton and its pixel density.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test of the fixture
    // goes on without its faces.
    ASSERT_NE(Fonts::face(FontStyle::Regular), nullptr);
    ASSERT_NE(Fonts::face(FontStyle::Bold), nullptr);
    // The density is state of a singleton and could carry over from a test that changes it, as the
    // Text test below does. Baselines snap to whole pixels, so positions depend on it.
    GlyphAtlas::instance().set_pixels_per_unit(1.f);
  }
  TextLayout lay(std::string_view text, TextStyle style, UiRect rect) {
    TextLayout l;
    layout_text(text, style, rect, l);
    return l;
  }
  // Characters of each line, rebuilt from glyph counts (spaces make no glyph).
  static std::vector<std::uint32_t> glyphs_per_line(const TextLayout& l) {
    std::vector<std::uint32_t> v;
    for (const TextLine& line : l.lines) v.push_back(line.glyph_count);
    return v;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheRectWidth) {
  TextStyle st;
  st.font_size = 30.f;
  const float one_line = measure_text("Not Enough Money!", st).x;
  const UiRect rect{Vec2(-100, -200), Vec2(100, 200)};
  // Guards the premise: if the text fitted in 200 units, nothing would have to wrap and the checks
  // below would mean little.
  ASSERT_GT(one_line, 200.f);
  const TextLayout l = lay("Not Enough Money!", st, rect);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(glyphs_per_line(l), (std::vector<std::uint32_t>{9, 6}));  // "Not Enough" / "Money!"
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 200.f);
  // UI y points up, so the first line has the larger baseline.
  EXPECT_GT(l.lines[0].baseline, l.lines[1].baseline);

  // Without wrapping it stays on one line and sticks out.
  st.horizontal = HorizontalOverflow::Overflow;
  const TextLayout one = lay("Not Enough Money!", st, rect);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_NEAR(one.lines[0].width, one_line, 1e-3f);
}

TEST_F(TextLayoutTest, BreaksInsideAWordLongerThanTheRectAndAtNewlines) {
  TextStyle st;
  st.font_size = 20.f;
  // The rect is 500 units high, so lines are broken by width without any being truncated.
  const TextLayout l = lay("ABCDEFGHIJKLMNOPQRSTUVWXYZ", st, UiRect{Vec2(0, -500), Vec2(100, 0)});
  ASSERT_GT(l.lines.size(), 2u);
  std::uint32_t total = 0;
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 100.f + 1e-3f);
    EXPECT_GT(line.glyph_count, 0u);
    total += line.glyph_count;
  }
  // Each letter must land on exactly one line: a break may neither drop nor repeat the letter it
  // falls on.
  EXPECT_EQ(total, 26u);

  const TextLayout nl = lay("a\n\nb", st, UiRect{Vec2(0, -500), Vec2(400, 0)});
  // The empty line between the two newlines is kept as a line with no glyphs.
  EXPECT_EQ(glyphs_per_line(nl), (std::vector<std::uint32_t>{1, 0, 1}));
}

TEST_F(TextLayoutTest, AlignsLinesInTheRect) {
  TextStyle st;
  st.font_size = 40.f;
  const UiRect rect{Vec2(-200, -100), Vec2(200, 100)};
  FontFace* f = Fonts::face(FontStyle::Regular);
  const float ascent = f->ascent() * 40.f, descent = f->descent() * 40.f;
  for (int i = 0; i < 9; ++i) {
    // Anchors run row by row from the top left: 5 is column 5 % 3 = 2 and row 5 / 3 = 1, so right
    // and middle.
    st.alignment = static_cast<TextAnchor>(i);
    SCOPED_TRACE(i);
    const TextLayout l = lay("Gold", st, rect);
    ASSERT_EQ(l.lines.size(), 1u);
    const TextLine& line = l.lines[0];
    const int col = i % 3, row = i / 3;
    const float want_x = col == 0 ? -200.f : col == 1 ? -line.width / 2 : 200.f - line.width;
    EXPECT_NEAR(line.x, want_x, 1e-3f);
    // Descent is negative, so ascent - descent is the line height. With ascent 36 and descent -10
    // the middle row gives 46 / 2 - 36 = -13, and the bottom row -100 + 10 = -90.
    const float want_base = row == 0   ? 100.f - ascent
                            : row == 1 ? (ascent - descent) / 2 - ascent
                                       : -100.f - descent;
    EXPECT_NEAR(line.baseline, want_base, 1.01f);  // baselines snap to whole pixels
  }
}

TEST_F(TextLayoutTest, TruncatesLinesThatDoNotFitUnlessOverflowing) {
  TextStyle st;
  st.font_size = 30.f;
  const UiRect rect{Vec2(-50, -40), Vec2(50, 40)};  // room for two lines of 30 at most
  const TextLayout l = lay("one two three four five six", st, rect);
  EXPECT_TRUE(l.truncated);
  EXPECT_LE(l.size.y, 80.f);
  EXPECT_GE(l.lines.size(), 1u);
  st.vertical = VerticalOverflow::Overflow;
  const TextLayout all = lay("one two three four five six", st, rect);
  EXPECT_FALSE(all.truncated);
  // The same text in the same rect gives more lines here, which shows that the first layout really
  // dropped some.
  EXPECT_GT(all.lines.size(), l.lines.size());
  // A box too small for even one line still shows the first line.
  st.vertical = VerticalOverflow::Truncate;
  EXPECT_EQ(lay("one", st, UiRect{Vec2(-50, -5), Vec2(50, 5)}).lines.size(), 1u);
}

TEST_F(TextLayoutTest, ColourTagsTintTheirSpanAndAreNotDrawn) {
  TextStyle st;
  const TextLayout l = lay("<color=#ff0000>Red</color> <color=gold>$</color>5 <b>x</b>", st,
                           UiRect{Vec2(-300, -50), Vec2(300, 50)});
  ASSERT_EQ(l.glyphs.size(), 6u);  // R e d $ 5 x, and nothing of the tags
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(l.glyphs[i].own_color);
    EXPECT_FLOAT_EQ(l.glyphs[i].color.r, 1.f);
    EXPECT_FLOAT_EQ(l.glyphs[i].color.g, 0.f);
  }
  EXPECT_TRUE(l.glyphs[3].own_color);
  // The named colour gold is 255, 215, 0, so its green tells it apart from a plain yellow.
  EXPECT_NEAR(l.glyphs[3].color.g, 215.f / 255.f, 1e-5f);
  EXPECT_FALSE(l.glyphs[4].own_color);
  // An unknown tag or a bad colour is shown as typed.
  const TextLayout raw = lay("<i>a</i><color=nope>b", st, UiRect{Vec2(-300, -50), Vec2(300, 50)});
  // The string has no spaces, so one glyph per character means that all 21 are drawn, tags
  // included.
  EXPECT_EQ(raw.glyphs.size(), std::string("<i>a</i><color=nope>b").size());
  st.rich_text = false;
  EXPECT_EQ(lay("<b>x</b>", st, UiRect{Vec2(-300, -50), Vec2(300, 50)}).glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, BoldIsWiderAndKerningTightensPairs) {
  TextStyle st;
  st.font_size = 50.f;
  TextStyle bold = st;
  bold.bold = true;
  EXPECT_GT(measure_text("Museum", bold).x, measure_text("Museum", st).x);
  FontFace* f = Fonts::face(FontStyle::Regular);
  // Advances are per unit of font size, hence the factor 50. Their sum is the width of the pair
  // without kerning.
  const float separate = (f->advance(f->glyph_index('A')) + f->advance(f->glyph_index('V'))) * 50.f;
  EXPECT_LT(measure_text("AV", st).x, separate);
}

TEST(Text, LaysOutOnlyWhenSomethingChanged) {
  test::UiScene ui;
  GameObject& canvas = ui.canvas("Canvas");
  GameObject& o = ui.box("txtGold", canvas, Vec2(0), Vec2(300, 60), false);
  Text& t = o.add_component<Text>();
  t.set_text("1.5K");
  t.layout();
  t.layout();
  EXPECT_EQ(t.layout_builds(), 1u);
  // Setting the string it already holds must not mark the layout as stale.
  t.set_text("1.5K");
  t.layout();
  EXPECT_EQ(t.layout_builds(), 1u);
  t.set_text("1.6K");
  t.layout();
  EXPECT_EQ(t.layout_builds(), 2u);
  o.get_component<RectTransform>()->set_size_delta(Vec2(200, 60));
  t.layout();
  EXPECT_EQ(t.layout_builds(), 3u);
  // A new pixel density re-rasterises: the layout is rebuilt with the new atlas.
  GlyphAtlas::instance().set_pixels_per_unit(2.f);
  const TextLayout& l = t.layout();
  EXPECT_EQ(t.layout_builds(), 4u);
  // The layout records the atlas generation it was built from, so a mismatch would mean that it
  // still refers to the old glyphs.
  EXPECT_EQ(l.atlas_generation, GlyphAtlas::instance().generation());
}

}  // namespace
}  // namespace engine
