// Browser frame loop: Emscripten's main loop on a WebGL2 canvas that fills the viewport, touch
// and mouse as the pointer, the device pixel ratio, a loading frame before the game's first, and
// on every hide the pending input processed and the quit hook run.
#ifdef __EMSCRIPTEN__
#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/app.h"
#include "engine/core/frame_policy.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_tick.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_clipboard.h"
#include "engine/platform/quit_request.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebState {
  App* app = nullptr;
  Renderer renderer;
  FramePacer pacer;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int frame = 0;  // the game's frames drawn (the loading frame is not one)
  int max_frames = 0;
  bool loading_drawn = false;
  bool started = false;        // the renderer and the game, after the loading frame
  bool start_failed = false;   // the renderer cannot work on this context
  bool input_pending = false;  // a press or release the game has not had a frame for
  bool quit_ran = false;       // the quit hook ran for the current hide (re-armed on show)
  bool hidden = false;
  bool context_lost = false;
  bool mouse_held = false;
  long touch_id = -1;  // the touch that acts as the pointer, -1 when none
  double canvas_left = 0, canvas_top = 0;
  int css_w = 0, css_h = 0, fb_w = 0, fb_h = 0;
  float dpr = 1.0f;
};

WebState* g_state = nullptr;

EM_JS(void, curio_canvas_origin, (double* left, double* top), {
  var c = document.getElementById('canvas');
  var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[left >> 3] = r.left;
  HEAPF64[top >> 3] = r.top;
});

EM_JS(void, curio_install_pagehide, (), {
  window.addEventListener(
      'pagehide', function() { _curio_web_pagehide(); });
});

// firstFrameMs: the first frame on screen (the loading frame); worldFrameMs: the game's first.
EM_JS(void, curio_report_loading_frame, (), {
  if (typeof performance != 'undefined') Module['firstFrameMs'] = performance.now();
});

EM_JS(void, curio_report_frame, (int frame), {
  if (frame == 1) {
    if (typeof performance != 'undefined') Module['worldFrameMs'] = performance.now();
    if (Module['onWorldFrame']) Module['onWorldFrame']();
  }
  Module['frames'] = frame;
});

// Frames that reached the screen (the battery saver leaves still ones undrawn).
EM_JS(void, curio_report_drawn, (), { Module["drawnFrames"] = (Module["drawnFrames"] || 0) + 1; });

void run_quit_hook(WebState& s) {
  if (s.quit_ran) return;
  s.quit_ran = true;
  s.app->quit();
}

void update_canvas_size(WebState& s) {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  float dpr = static_cast<float>(emscripten_get_device_pixel_ratio());
  if (dpr <= 0.0f) dpr = 1.0f;
  int css_w = static_cast<int>(std::lround(w)), css_h = static_cast<int>(std::lround(h));
  if (css_w <= 0 || css_h <= 0) return;
  if (css_w != s.css_w || css_h != s.css_h || dpr != s.dpr) {
    s.css_w = css_w;
    s.css_h = css_h;
    s.dpr = dpr;
    s.fb_w = static_cast<int>(std::lround(w * dpr));
    s.fb_h = static_cast<int>(std::lround(h * dpr));
    emscripten_set_canvas_element_size(kCanvas, s.fb_w, s.fb_h);
  }
  curio_canvas_origin(&s.canvas_left, &s.canvas_top);
  Input::set_screen(s.css_w, s.css_h, s.dpr);
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto& s = *static_cast<WebState*>(user);
  if (s.touch_id >= 0) return EM_FALSE;  // a touch owns the pointer
  float x = static_cast<float>(static_cast<double>(e->clientX) - s.canvas_left);
  float y = static_cast<float>(static_cast<double>(e->clientY) - s.canvas_top);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (e->button != 0) return EM_FALSE;
    s.mouse_held = true;
    s.input_pending = true;
    Input::inject_down(x, y);
    return EM_TRUE;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button != 0 || !s.mouse_held) return EM_FALSE;
    s.mouse_held = false;
    s.input_pending = true;
    Input::inject_up(x, y);
    return EM_TRUE;
  }
  Input::inject_move(x, y);
  return EM_FALSE;
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& s = *static_cast<WebState*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (s.touch_id >= 0) continue;  // one pointer: later fingers are ignored
      s.touch_id = t.identifier;
      s.input_pending = true;
      Input::inject_down(x, y);
    } else if (t.identifier == s.touch_id) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Input::inject_move(x, y);
      } else {  // end or cancel
        s.input_pending = true;
        Input::inject_up(x, y);
        s.touch_id = -1;
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

// A hidden page gets no more animation frames: a tap that came after the last one would be lost
// with the tab. One more game frame (not drawn) hands it to the game before the save.
void process_pending_input(WebState& s) {
  if (!s.input_pending || !s.loading_drawn || s.frame == 0) return;
  s.input_pending = false;
  frame_tick(*s.app, nullptr, s.pacer.next_delta(), s.fb_w, s.fb_h, s.dpr);
}

void hide(WebState& s) {
  if (!s.hidden) {
    process_pending_input(s);
    s.hidden = true;
    s.app->pause(true);
  }
  // A hidden tab may be discarded without another event: save now.
  run_quit_hook(s);
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  auto& s = *static_cast<WebState*>(user);
  if (e->hidden && !s.hidden) {
    hide(s);
  } else if (!e->hidden && s.hidden) {
    s.hidden = false;
    s.quit_ran = false;
    s.pacer.reset();
    s.app->pause(false);
  }
  return EM_FALSE;
}

EM_BOOL on_context_lost(int, const void*, void* user) {
  Log::error("Web: the WebGL context was lost; drawing stops until the browser restores it");
  static_cast<WebState*>(user)->context_lost = true;
  return EM_TRUE;  // preventDefault: lets the browser restore it
}

EM_BOOL on_context_restored(int, const void*, void* user) {
  auto& s = *static_cast<WebState*>(user);
  // Every buffer, texture and program went with the old context: build them again.
  s.context_lost = !s.renderer.init();
  Log::info(s.context_lost ? "Web: the restored WebGL context cannot be used"
                           : "Web: the WebGL context was restored");
  return EM_TRUE;
}

// The first animation frame shows only the page's colour (under the page's progress bar) and
// returns, so that it reaches the screen before the game's start-up, which runs in the next one.
void draw_loading_frame(WebState& s) {
  s.loading_drawn = true;
  if (!s.context_lost) {
    glViewport(0, 0, s.fb_w, s.fb_h);
    glClearColor(0.118f, 0.169f, 0.235f, 1.0f);  // #1e2b3c, the page's background
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  curio_report_loading_frame();
  Log::info("Web: loading frame after " + std::to_string(process_uptime_ms()) + " ms");
}

// The shaders and the game's start. They run between the loading frame and the next animation
// frame, which the page would otherwise wait for idle; the game's first frame (its start-up)
// runs in that next one. Should the browser call that frame first, it starts the game itself.
bool start_game(WebState& s) {
  if (s.started) return !s.start_failed;
  s.started = true;
  // The shaders compile while the game starts; the first frame asks how they went.
  if (!s.renderer.init(/*check_later=*/true)) {
    Log::error("Web: the renderer cannot start on this WebGL2 context");
    s.start_failed = true;
    return false;
  }
  Log::info("Web: the renderer started after " + std::to_string(process_uptime_ms()) + " ms");
  s.app->start();
  Log::info("Web: the game started after " + std::to_string(process_uptime_ms()) + " ms");
  return true;
}

void start_between_frames(void* user) { start_game(*static_cast<WebState*>(user)); }

void tick(void* user) {
  auto& s = *static_cast<WebState*>(user);
  update_canvas_size(s);
  if (!s.loading_drawn) {
    draw_loading_frame(s);
    emscripten_async_call(start_between_frames, &s, 0);
    return;
  }
  if (!start_game(s)) {
    emscripten_cancel_main_loop();
    return;
  }
  s.input_pending = false;
  // The battery saver: every second animation frame, 30 a second on a 60 Hz screen.
  static bool saver = false;
  if (FramePolicy::battery_saver() != saver) {
    saver = FramePolicy::battery_saver();
    emscripten_set_main_loop_timing(EM_TIMING_RAF, saver ? 2 : 1);
  }
  if (frame_tick(*s.app, s.context_lost ? nullptr : &s.renderer, s.pacer.next_delta(), s.fb_w, s.fb_h, s.dpr))
    curio_report_drawn();
  curio_report_frame(++s.frame);
  if (s.frame == 1)
    Log::info("Web: the game's first frame after " + std::to_string(process_uptime_ms()) + " ms");
  bool last = s.max_frames > 0 && s.frame >= s.max_frames;
  if (last || quit_requested() || s.app->wants_exit()) {
    run_quit_hook(s);
    emscripten_cancel_main_loop();
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void curio_web_pagehide() {
  if (g_state) hide(*g_state);
}

int run_web(App& app, const PlatformOptions& options) {
  clear_quit_request();
  static WebState state;  // lives as long as the page
  g_state = &state;
  state.app = &app;
  state.max_frames = options.frames;

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  // WebGL2 core is all we use; turning on every extension costs a round trip each at start.
  attrs.enableExtensionsByDefault = EM_FALSE;
  state.context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (state.context <= 0) {
    Log::error("Web: cannot create a WebGL2 context on the canvas");
    return 1;
  }
  emscripten_webgl_make_context_current(state.context);
  update_canvas_size(state);

  emscripten_set_mousedown_callback(kCanvas, &state, EM_FALSE, on_mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &state, EM_FALSE, on_mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &state, EM_FALSE, on_mouse);
  emscripten_set_touchstart_callback(kCanvas, &state, EM_FALSE, on_touch);
  emscripten_set_touchmove_callback(kCanvas, &state, EM_FALSE, on_touch);
  emscripten_set_touchend_callback(kCanvas, &state, EM_FALSE, on_touch);
  emscripten_set_touchcancel_callback(kCanvas, &state, EM_FALSE, on_touch);
  emscripten_set_visibilitychange_callback(&state, EM_FALSE, on_visibility);
  emscripten_set_webglcontextlost_callback(kCanvas, &state, EM_FALSE, on_context_lost);
  emscripten_set_webglcontextrestored_callback(kCanvas, &state, EM_FALSE, on_context_restored);
  curio_install_pagehide();
  Clipboard::set_current(make_web_clipboard());

  // Never returns: the browser calls tick once per animation frame from here on; the first draws
  // the loading frame, the second starts the game.
  emscripten_set_main_loop_arg(tick, &state, 0, 1);
  return 0;
}

}  // namespace engine
#endif
