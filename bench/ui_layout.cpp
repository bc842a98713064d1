// UI frame cost: 100 elements and about 2000 glyphs laid out, ray cast and turned into quads
// per frame. Reports allocations per frame once warm (expected: 0).
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/input.h"
#include "engine/res/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"

namespace {

using namespace engine;

// The test screen shared by the three benchmarks. The pointers in counters refer to components
// inside scene and own nothing, so they are good only while this Hud and its text objects live.
struct Hud {
  Scene scene;
  std::vector<Text*> counters;

  Hud() {
    scene.make_current();
    Input::set_screen(450, 800, 2.f);
    Resources::set_root(CURIO_SOURCE_DIR "/content");
    GameObject& root = scene.create("Normal");
    root.add_component<Canvas>();
    const char* sprites[] = {"btn_green", "panel", "slot", "bar_bg", "badge"};
    // 10 panels of 10 elements: 6 pictures and 4 texts of 50 glyphs each (2000 glyphs).
    for (int p = 0; p < 10; ++p) {
      GameObject& panel = scene.create("Panel" + std::to_string(p), &root.transform());
      auto& prt = panel.add_component<RectTransform>();
      prt.set_size_delta(Vec2(700, 120));
      // Panels are 120 high and placed 130 apart, so a gap of 10 separates them; y runs from 600
      // for the first down to -570 for the last.
      prt.set_anchored_position(Vec2(0, 600 - 130 * p));
      panel.add_component<CanvasGroup>().set_alpha(0.9f);
      // Panels 0, 3, 6 and 9 scroll, so the frame cost includes both scrolling and plain panels.
      if (p % 3 == 0) panel.add_component<ScrollView>();
      for (int i = 0; i < 10; ++i) {
        GameObject& e = scene.create("E" + std::to_string(i), &panel.transform());
        auto& rt = e.add_component<RectTransform>();
        rt.set_size_delta(Vec2(i < 6 ? 60 : 160, 50));
        // Elements sit 68 apart, from x -320 to 292. The pictures are 60 wide and stay clear of
        // each other, while neighbouring 160-wide texts overlap by 92.
        rt.set_anchored_position(Vec2(-320 + 68 * i, 0));
        if (i < 6) {
          Image& img = e.add_component<Image>();
          if (i == 5)
            img.set_corner_radius(12.f);
          else {
            // Elements 0 to 2 take the first three names from Common and are sliced; 3 and 4 are
            // the coin and star from Icon, drawn simple. Element 5 has no sprite, only rounded
            // corners.
            img.set_sprite(i < 3 ? "Common" : "Icon", i < 3 ? sprites[i] : (i == 3 ? "coin" : "star"));
            img.set_type(i < 3 ? ImageType::Sliced : ImageType::Simple);
          }
          if (i == 0) e.add_component<Button>();
        } else {
          Text& t = e.add_component<Text>();
          t.set_font_size(16.f);
          t.set_vertical_overflow(VerticalOverflow::Overflow);
          t.set_text("Gold:1,234,567|Income:89.5K/s|Level:3/5|Visits:424");  // 50 glyphs
          // Filled panel by panel, four texts each, 40 in all: the first five entries are the
          // texts of panel 0 and the first text of panel 1.
          counters.push_back(&t);
        }
      }
    }
  }
};

// Runs one frame in order: input is opened, the pointer moved, events handled, and only then are
// the quads built, so the list reflects what the events changed. The pointer sweeps x from 100 to
// 299 as n grows and then starts again, which varies the ray cast from frame to frame.
void frame(Hud& hud, UiDrawList& list, int n) {
  Input::begin_frame();
  Input::inject_move(100.f + static_cast<float>(n % 200), 400.f);
  UiEventSystem::instance().step(hud.scene, UiScreen::current(), 1.f / 60.f);
  build_ui_draw_list(hud.scene, UiScreen::current(), list);
}

void BM_UiFrameUnchangedTexts(benchmark::State& state) {
  Hud hud;
  UiDrawList list;
  for (int i = 0; i < 5; ++i) frame(hud, list, i);  // warm: atlases, glyphs, pools
  long allocs = 0, frames = 0;
  std::size_t glyphs = 0;
  for (auto _ : state) {
    // Read inside the loop, right around the frame, so only allocations made by the frame are
    // added.
    const long before = g_allocations.load();
    frame(hud, list, static_cast<int>(frames));
    allocs += g_allocations.load() - before;
    ++frames;
    // Overwritten rather than summed: the counter shows the glyphs of the last frame, as the quad
    // count below does.
    glyphs = list.glyph_count;
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["glyphs"] = static_cast<double>(glyphs);
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiFrameUnchangedTexts);

// Five counters change every frame (a gold count-up): their layouts are rebuilt in place.
void BM_UiFrameFiveTextsChanging(benchmark::State& state) {
  Hud hud;
  UiDrawList list;
  char buf[64];
  for (int i = 0; i < 5; ++i) frame(hud, list, i);
  // Warm the glyphs of every digit.
  for (int d = 0; d < 10; ++d) {
    // For d = 7 the text starts "Gold:777,777". Ten passes show each digit once, so no digit
    // appears for the first time in a measured frame.
    std::snprintf(buf, sizeof buf, "Gold:%d%d%d,%d%d%d|Income:89.5K/s|Level:3/5|Visits:424", d, d, d, d, d,
                  d);
    for (int k = 0; k < 5; ++k) hud.counters[static_cast<std::size_t>(k)]->set_text(buf);
    frame(hud, list, d);
  }
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    // Seven digits from 1000000 upwards keep the text at 48 characters, the same length as the
    // warm-up texts, until 9,000,000 frames have run. Formatting and set_text fall inside the
    // counted span, so their allocations count too.
    std::snprintf(buf, sizeof buf, "Gold:%07ld|Income:89.5K/s|Level:3/5|Visits:424", 1000000 + frames);
    for (int k = 0; k < 5; ++k) hud.counters[static_cast<std::size_t>(k)]->set_text(buf);
    frame(hud, list, static_cast<int>(frames));
    allocs += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_UiFrameFiveTextsChanging);

// The same HUD with 10 closed windows of 200 elements each (hidden, but still laid out so
// their world positions stay right).
void BM_UiFrameWithHiddenWindows(benchmark::State& state) {
  Hud hud;
  GameObject& layer = hud.scene.create("Modal");
  layer.add_component<Canvas>().set_layer(UiLayer::Modal);
  for (int w = 0; w < 10; ++w) {
    GameObject& win = hud.scene.create("Win" + std::to_string(w), &layer.transform());
    win.add_component<RectTransform>().stretch_to_parent();
    win.add_component<CanvasGroup>();
    // Each row is one element plus nine images, so 20 rows make the 200 elements of a window and
    // ten windows add 2000 to the scene.
    for (int r = 0; r < 20; ++r) {
      GameObject& row = hud.scene.create("Row", &win.transform());
      row.add_component<RectTransform>().set_size_delta(Vec2(600, 60));
      for (int i = 0; i < 9; ++i) {
        GameObject& e = hud.scene.create("E", &row.transform());
        e.add_component<RectTransform>().set_anchored_position(Vec2(-250 + 60 * i, 0));
        e.add_component<Image>();
      }
    }
    // Hidden only after its rows are built, and before the warm-up, so the measured frames see the
    // windows in their settled hidden state.
    win.set_active(false);
  }
  UiDrawList list;
  for (int i = 0; i < 5; ++i) frame(hud, list, i);
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    frame(hud, list, static_cast<int>(frames));
    allocs += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_UiFrameWithHiddenWindows);

}  // namespace
