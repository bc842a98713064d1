// One frame of the windowed loops, shared by the desktop and the browser: the loop has fed
// engine::Input; this advances time, runs the app's frame and draws the current scene.
#pragma once

namespace engine {

class App;
class Renderer;

// renderer may be null (the browser lost the GL context): the game goes on without drawing.
// Answers whether the frame was drawn (the battery saver skips frames in which nothing moved;
// the caller then does not swap).
bool frame_tick(App& app, Renderer* renderer, float dt, int framebuffer_w, int framebuffer_h, float dpr);

}  // namespace engine
