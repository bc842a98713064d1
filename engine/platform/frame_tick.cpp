// Time -> app frame -> input edges consumed -> draw, the same on every windowed platform.
#include "engine/platform/frame_tick.h"

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

void frame_tick(App& app, Renderer* renderer, float dt, int framebuffer_w, int framebuffer_h, float dpr) {
  Time::advance(dt);
  app.frame();
  Input::begin_frame();  // this frame has seen its edges
  if (!renderer) return;
  if (Scene* scene = Scene::current())
    renderer->render(*scene, framebuffer_w, framebuffer_h, dpr);
  else
    renderer->clear(framebuffer_w, framebuffer_h);
}

}  // namespace engine
