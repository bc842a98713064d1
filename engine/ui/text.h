// A UI text: DejaVu Sans (regular or bold) laid out in the element's rect. The layout is cached
// and rebuilt only when the string, the style, the rect or the glyph atlas changed, so an
// unchanged text costs no allocation per frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

// Template fields: "text", "font_size", "bold", "alignment" ("UpperLeft" ... "LowerRight"),
// "horizontal_overflow" ("wrap" | "overflow"), "vertical_overflow" ("truncate" |
// "overflow"), "line_spacing", "rich_text", plus the Graphic fields (a text's raycast target
// defaults to false), "outline" (colour) with "outline_width" (units), "shadow" (colour) with
// "shadow_offset" ([x, y] units). Rich text: <color=#FF0000>..</color>, <color=red>..</color>,
// <b>..</b>. Outline and shadow are drawn as offset copies of the glyphs behind them, so texts
// stay readable over the 3D scene. "text_id" names the string in the TextTable (it replaces
// "text" once the table has it, and follows language changes); "fit": false keeps a text at
// its scaled size even when that overflows its rect.
class Text : public Graphic {
 public:
  Text();
  const char* type_name() const override { return "Text"; }
  void load(const Fields& fields) override;

  // The string shown (for a text with an id, as of its last refresh from the table).
  const std::string& text() const { return text_; }
  // A literal string; drops the text id.
  void set_text(std::string_view s);
  // Shows the table's text of id from now on (and after every language change).
  void set_text_id(std::string_view id);
  const std::string& text_id() const { return text_id_; }

  // The authored font size; the text is laid out at it times TextTable::text_scale(), shrunk
  // (to no less than TextTable::kMinFit of it) when that would overflow the rect.

  float font_size() const { return style_.font_size; }
  void set_font_size(float s);
  bool bold() const { return style_.bold; }
  void set_bold(bool b) { style_.bold = b; }
  TextAnchor alignment() const { return style_.alignment; }
  void set_alignment(TextAnchor a) { style_.alignment = a; }
  HorizontalOverflow horizontal_overflow() const { return style_.horizontal; }
  void set_horizontal_overflow(HorizontalOverflow o) { style_.horizontal = o; }
  VerticalOverflow vertical_overflow() const { return style_.vertical; }
  void set_vertical_overflow(VerticalOverflow o) { style_.vertical = o; }
  float line_spacing() const { return style_.line_spacing; }
  void set_line_spacing(float s) { style_.line_spacing = s; }
  bool rich_text() const { return style_.rich_text; }
  void set_rich_text(bool r) { style_.rich_text = r; }

  // Alpha 0 (the default) draws none.
  const Color& outline_color() const { return outline_; }
  void set_outline(const Color& c, float width_units = 2.f) {
    outline_ = c;
    outline_width_ = width_units;
  }
  const Color& shadow_color() const { return shadow_; }
  void set_shadow(const Color& c, Vec2 offset_units = Vec2(2.f, -2.f)) {
    shadow_ = c;
    shadow_offset_ = offset_units;
  }

  // The current layout in the element's local units (laid out now when stale).
  const TextLayout& layout();
  // Width and height the text needs without wrapping.
  Vec2 preferred_size() const;
  // The size the current layout uses, and whether the text fits its rect at it (no line
  // dropped, none wider than the rect, no word broken, within the rect's height).
  float applied_font_size() {
    layout();
    return applied_size_;
  }
  bool fits() {
    layout();
    return fits_;
  }
  bool fit_enabled() const { return fit_; }
  void set_fit_enabled(bool f) { fit_ = f; }

  // How many times the layout was rebuilt (benchmarks and tests read it).
  std::uint64_t layout_builds() const { return builds_; }

  void draw(const UiDrawContext& ctx) override;

 private:
  void draw_copy(const UiDrawContext& ctx, const TextLayout& l, Vec2 offset, Color c) const;
  void refresh_from_table();
  bool layout_fits(const UiRect& rect, const TextStyle& style) const;

  std::string text_;
  std::string text_id_;
  std::uint64_t table_generation_ = 0;
  TextStyle style_;
  bool fit_ = true;
  bool fits_ = true;
  float applied_size_ = 0.f;
  Color outline_{0.f, 0.f, 0.f, 0.f};
  float outline_width_ = 2.f;
  Color shadow_{0.f, 0.f, 0.f, 0.f};
  Vec2 shadow_offset_{2.f, -2.f};
  TextLayout layout_;
  // What the cached layout was built from.
  std::string built_text_;
  TextStyle built_style_;
  UiRect built_rect_;
  std::uint64_t built_generation_ = 0;
  float built_ppu_ = 0.f;
  float built_scale_ = 0.f;
  bool valid_ = false;
  std::uint64_t builds_ = 0;
};

}  // namespace engine
