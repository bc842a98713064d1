// Batches textured, coloured quads (sprites, glyphs, particles, UI) into few draw calls.
// Capacity is reserved once; a warm batch does not allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 colour;
};

class QuadBatch {
 public:
  static constexpr std::size_t kMaxQuads = 8192;

  // init() hands the shader to the driver; finish_init() waits for it (false: it failed).
  bool init();
  bool finish_init();
  void destroy();

  // Starts a run of quads under one view-projection; flushes on texture change or when full.
  void begin(const Mat4& view_projection);
  // Corners in order top-left, top-right, bottom-right, bottom-left.
  void add(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& colour, UiTextureId texture);
  void flush();
  int draw_calls() const { return draw_calls_; }
  void reset_stats() { draw_calls_ = 0; }

  // The GL texture of a UI texture, uploaded (again) when its version changed.
  GLuint texture(UiTextureId id);
  void destroy_textures();

 private:
  struct GlTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    int sent = 0;  // rows [0, sent) hold what the texture held when they were sent
  };

  ShaderProgram program_;
  GLint u_vp_ = -1, u_tex_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<QuadVertex> vertices_;
  std::vector<GlTexture> textures_;
  UiTextureId current_texture_ = kWhiteTexture;
  Mat4 view_projection_{1.0f};
  int draw_calls_ = 0;
};

}  // namespace engine
