// The bench's reference page: a WebGL2 context that clears the screen each animation frame and
// stamps the first frame the way the game does (Module.firstFrameMs), nothing else.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

int g_frame = 0;

void Tick() {
  glClearColor(0.118f, 0.169f, 0.235f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (++g_frame == 1) EM_ASM({ Module['firstFrameMs'] = performance.now(); });
}

}  // namespace

int main() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.alpha = EM_FALSE;
  attrs.antialias = EM_TRUE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
  if (context <= 0) return 1;
  emscripten_webgl_make_context_current(context);
  emscripten_set_main_loop(Tick, 0, 1);
  return 0;
}
