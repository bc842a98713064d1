// Draws a scene through its cameras with OpenGL ES 3.0 / WebGL2 (one shader dialect).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct RenderStats {
  int draw_calls = 0;
  int meshes = 0;
  int quads = 0;
  int glyphs = 0;
  int particles = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL ES 3 context. Builds shaders and uploads the glyph atlases. With
  // check_later the shaders' outcome is asked at the first clear or render, so the driver
  // compiles them while the caller goes on (a failure is then logged there and nothing drawn).
  bool init(bool check_later = false);
  void shutdown();
  bool ready() const;

  // One frame: every enabled camera in depth order, then the UI canvases.
  // Sizes are in framebuffer pixels; dpr is the device pixel ratio.
  void render(Scene& scene, int width_px, int height_px, float dpr);
  // Clear only (no scene yet).
  void clear(int width_px, int height_px);

  const RenderStats& stats() const;

  // Reads the back buffer (top row first, RGBA8). Call after render(), before swap.
  bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // Writes the back buffer as PNG; logs and returns false on failure.
  bool write_png(const std::string& path) const;

 private:
  bool settled();  // ready, once the shaders handed over by init(true) are asked about
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
