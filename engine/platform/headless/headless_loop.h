// The loop without a window or GL: fixed steps, injected input. Tests and --headless use it.
#pragma once

namespace engine {

class App;

// Runs app.start(), then `frames` frames of fixed `step` seconds (frames = 0: until
// request_quit()), then the quit hook app.quit(). Each frame: Input::begin_frame() (the caller
// or the app injects pointer events) -> Time::advance(step) -> app.frame(). Returns 0.
int run_headless(App& app, int frames, float step = 1.0f / 60.0f);

// Asks the running loop (any platform) to end after the current frame; the quit hook runs once.
void request_quit();
bool quit_requested();
// Clears a pending request (a new loop starts fresh).
void clear_quit_request();

}  // namespace engine
