// CPU cost of one rendered frame: 500 meshes, 100 UI elements and about 2000 glyphs, and the
// heap allocations of a warm frame (target: none). Needs an X display (xvfb-run works).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/input.h"
#include "engine/render/gl.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Counts every heap allocation of the process.

namespace engine {
namespace {

// Fills the scene with a fixed load whose positions, colours and texts come from the loop indices
// alone, so each run draws the same content and its figures can be compared. BM_RenderFrame calls
// it once, before the warm-up frames, and nothing changes the objects afterwards.
void build_scene(Scene& scene) {
  GameObject& cam = scene.create("Camera");
  cam.transform().set_position({0, 6, -30});
  cam.transform().set_local_euler_angles({10, 0, 0});
  cam.add_component<Camera>();
  GameObject& light = scene.create("Light");
  light.transform().set_local_euler_angles({50, -30, 0});
  light.add_component<Light>();

  const Primitive kinds[] = {Primitive::Box,    Primitive::Cylinder, Primitive::Cone,
                             Primitive::Sphere, Primitive::Capsule,  Primitive::Extrude};
  GameObject& world = scene.create("World");
  for (int i = 0; i < 500; ++i) {
    GameObject& o = scene.create("Mesh" + std::to_string(i), &world.transform());
    // A wall of 25 columns by 20 rows, staggered over seven depths: mesh 499 lands at x 12, y
    // 15.2, z 2.
    o.transform().set_position(
        {static_cast<float>(i % 25) - 12.f, static_cast<float>(i / 25) * 0.8f, static_cast<float>(i % 7)});
    o.transform().set_local_scale(Vec3(0.6f));
    MeshRenderer& m = o.add_component<MeshRenderer>();
    Primitive p = kinds[i % 6];
    // Extrude needs an outline and a depth, here an L of six corners; the other five kinds take no
    // more than their name.
    if (p == Primitive::Extrude)
      m.set_shape(p, {{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}}, 0.3f);
    else
      m.set_shape(p);
    // Red rises with the index, so no two meshes share a colour, and every tenth one is half
    // transparent: 50 of the 500.
    m.colour = {0.3f + 0.001f * static_cast<float>(i), 0.6f, 0.8f, i % 10 == 0 ? 0.5f : 1.f};
  }
  // 10 world labels of 40 characters: 400 glyphs.
  for (int i = 0; i < 10; ++i) {
    GameObject& o = scene.create("Label" + std::to_string(i), &world.transform());
    o.transform().set_position({static_cast<float>(i) * 2.f - 9.f, 17.f, 0.f});
    TextLabel& t = o.add_component<TextLabel>();
    t.text = "Label number " + std::to_string(i) + " with some longer text";
    // The text is 36 characters long with a one-digit index, so four dots bring it to the 40 that
    // the glyph count assumes.
    t.text.resize(40, '.');
    t.font_size = 0.4f;
  }
  // 100 UI elements: 60 images and 40 texts of 40 characters (1600 glyphs).
  GameObject& canvas = scene.create("Canvas");
  canvas.add_component<Canvas>();
  for (int i = 0; i < 100; ++i) {
    GameObject& o = scene.create("Ui" + std::to_string(i), &canvas.transform());
    RectTransform& rt = o.add_component<RectTransform>();
    // Five columns 140 apart and 20 rows 60 apart; at 130 by 50 the elements leave gaps of 10 and
    // do not overlap.
    rt.set_anchored_position(
        {static_cast<float>(i % 5) * 140.f - 280.f, static_cast<float>(i / 5) * 60.f - 600.f});
    rt.set_size_delta({130.f, 50.f});
    if (i < 60) {
      Image& img = o.add_component<Image>();
      img.set_color({1, 1, 1, 0.8f});
      // Odd images get round corners and even ones square, so both sorts are drawn, 30 of each.
      img.set_corner_radius(i % 2 ? 12.f : 0.f);
    } else {
      Text& t = o.add_component<Text>();
      std::string s = "Gold 1234567 and text #" + std::to_string(i);
      s.resize(40, 'x');
      t.set_text(s);
      t.set_font_size(12.f);
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  GlWindow window;
  if (!window.open(450, 800, "bench", true, false)) {
    state.SkipWithError("no GL ES 3 window (run under xvfb-run)");
    return;
  }
  // Declared after the window so that it is destroyed first, while the window still exists.
  Renderer renderer;
  if (!renderer.init()) {
    state.SkipWithError("renderer init failed");
    return;
  }
  Input::set_screen(window.width(), window.height(), window.pixel_ratio());
  Scene scene;
  build_scene(scene);
  int w = window.framebuffer_width(), h = window.framebuffer_height();
  for (int i = 0; i < 10; ++i) {  // warm: caches, atlases, pools
    renderer.render(scene, w, h, 1.f);
    window.swap();
  }
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    // The counter covers the whole process, so the difference is taken tightly around render; what
    // the finish and the swap allocate stays out.
    long before = g_allocations.load();
    renderer.render(scene, w, h, 1.f);
    allocs += g_allocations.load() - before;
    ++frames;
    state.PauseTiming();
    glFinish();  // llvmpipe rasterises on the CPU: keep that out of our figure
    window.swap();
    state.ResumeTiming();
  }
  const RenderStats& s = renderer.stats();
  // An average, so a rare allocation still shows: 5 over 1000 frames gives 0.005, not zero.
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["meshes"] = s.meshes;
  state.counters["quads"] = s.quads;
  state.counters["glyphs"] = s.glyphs;
  state.counters["draw_calls"] = s.draw_calls;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace engine
