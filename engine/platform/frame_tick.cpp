// Time -> app frame -> input edges consumed -> draw, the same on every windowed platform.
#include "engine/platform/frame_tick.h"

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/headless/draw_gate.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

bool frame_tick(App& app, Renderer* renderer, float dt, int framebuffer_w, int framebuffer_h, float dpr) {
  static DrawGate gate;
  Time::advance(dt);
  const bool pointer = Input::pointer_down() || Input::pointer_held() || Input::pointer_up();
  app.frame();
  Input::begin_frame();  // this frame has seen its edges
  if (!renderer) return false;
  if (!gate.should_draw(pointer, framebuffer_w, framebuffer_h, Time::unscaled_since_start())) return false;
  if (Scene* scene = Scene::current())
    renderer->render(*scene, framebuffer_w, framebuffer_h, dpr);
  else
    renderer->clear(framebuffer_w, framebuffer_h);
  return true;
}

}  // namespace engine
