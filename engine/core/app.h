// What a platform loop drives: the game implements it; desktop, web and headless run it.
#pragma once

namespace engine {

class App {
 public:
  virtual ~App() = default;
  // Once, before the first frame (start-up must finish inside this call).
  virtual void start() = 0;
  // One frame of logic; input and Time were advanced just before.
  virtual void frame() = 0;
  // The application quits (window close, signal, end of a headless run) or its page hides,
  // which may be for good: a page that comes back reports pause(false) and may quit again.
  virtual void quit() = 0;
  // Going to the background (true) or back (false).
  virtual void pause(bool paused) { (void)paused; }
  // Set by the game when it wants the loop to stop after this frame.
  virtual bool wants_exit() const { return false; }
};

}  // namespace engine
