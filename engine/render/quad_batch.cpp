// Dynamic quad batching with a static index pattern and a cache of uploaded UI textures.
#include "engine/render/quad_batch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

// Collects quads as four vertices each in a CPU array and draws the run with one indexed call when
// the texture changes, the array is full, or begin() or flush() is called. init() and then
// finish_init() must succeed before anything is drawn. add() only stores vertices; flush() uploads
// them and asks texture() for the GL copy of the current UI texture, which is refreshed there if
// its version moved on. Blending, depth, culling and scissor state belong to the caller and take
// effect at flush time, not when a quad is added.
const char* kQuadVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_vp;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_vp * vec4(a_position, 1.0);
}
)";

// The discard threshold lies below 1/255 (about 0.0039), so the faintest nonzero 8-bit alpha still
// shows under an opaque vertex colour.
const char* kQuadFs = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
out vec4 o_colour;
void main() {
  o_colour = texture(u_tex, v_uv) * v_colour;
  if (o_colour.a <= 0.002) discard;
}
)";

// GL takes a vertex attribute's offset in the bound buffer as a pointer.
const void* attribute_offset(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

bool QuadBatch::init() {
  program_.begin("quad", kQuadVs, kQuadFs);
  vertices_.reserve(kMaxQuads * 4);
  std::vector<uint32_t> indices;
  indices.reserve(kMaxQuads * 6);
  // Both triangles share the diagonal from b to b + 2: quad 1 gives 4, 5, 6 and 4, 6, 7. The
  // pattern does not depend on content, so one upload serves every flush.
  for (uint32_t q = 0; q < static_cast<uint32_t>(kMaxQuads); ++q) {
    uint32_t b = q * 4;
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer and each attribute's source buffer, so it has to be
  // bound before they are set up.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)), nullptr,
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        attribute_offset(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        attribute_offset(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        attribute_offset(offsetof(QuadVertex, colour)));
  glBindVertexArray(0);
  textures_.reserve(64);
  return true;
}

bool QuadBatch::finish_init() {
  // Uniform locations exist only once the program has linked, so they are looked up after this
  // check.
  if (!program_.finish()) return false;
  u_vp_ = program_.uniform("u_vp");
  u_tex_ = program_.uniform("u_tex");
  return true;
}

void QuadBatch::destroy() {
  destroy_textures();
  if (vao_) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
  // Zeroed names make a second destroy() skip the deletes.
  vao_ = vbo_ = ibo_ = 0;
  program_.destroy();
}

void QuadBatch::destroy_textures() {
  for (auto& t : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
  textures_.clear();
}

GLuint QuadBatch::texture(UiTextureId id) {
  UiTexture* src = UiTextures::get(id);
  if (!src) src = UiTextures::get(kWhiteTexture);
  if (!src) return 0;
  // An unknown id falls back to the white texture, and its cache slot is used from here on rather
  // than one for the missing id.
  id = src->id;
  if (id >= textures_.size()) textures_.resize(id + 1);
  // Taken after the resize, which may move the elements.
  GlTexture& t = textures_[id];
  if (t.id && t.version == src->version) return t.id;
  // Too few pixels for the stated size: keep the earlier GL texture, or 0 if there was none,
  // rather than read past the buffer.
  if (src->width <= 0 || src->height <= 0 ||
      src->rgba.size() < static_cast<size_t>(src->width) * static_cast<size_t>(src->height) * 4)
    return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint filter = src->linear_filter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const auto rows = [&](int top, int bottom) {
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, top, src->width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
        src->rgba.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(src->width) * 4);
  };
  // What was sent holds rows [0, t.sent); one row more than is used goes along, since linear
  // filtering at an edge samples the row next to it.
  const int used =
      std::clamp(src->used_rows < src->height ? src->used_rows + 1 : src->height, 0, src->height);
  // The dirty rows describe changes since dirty_since, so sending them alone is enough only if the
  // GL copy is at exactly that version.
  if (t.width == src->width && t.height == src->height && t.version == src->dirty_since) {
    int top = std::clamp(src->dirty_top, 0, src->height);
    int bottom = std::clamp(src->dirty_bottom, top, src->height);
    if (bottom > top) {
      // Rows below what was sent are the GPU's zeros: bring them up to the new rows' edge too.
      if (bottom + 1 > t.sent) {
        // With 16 rows sent and rows 30 to 39 dirty (bottom 40), this sends rows 16 to 40 and
        // leaves sent at 41, so no gap stays between old and new rows.
        top = std::min(top, t.sent);
        bottom = std::min(src->height, bottom + 1);
        t.sent = bottom;
      }
      rows(top, bottom);
    }
  } else {
    if (t.width != src->width || t.height != src->height)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src->width, src->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    // An old texture of the same size keeps stale rows below: they are sent as the texture grows.
    if (used > 0) rows(0, used);
    t.sent = used;
  }
  t.width = src->width;
  t.height = src->height;
  t.version = src->version;
  src->mark_uploaded();
  return t.id;
}

void QuadBatch::begin(const Mat4& view_projection) {
  // Quads still waiting belong to the old matrix, which flush() reads, so they must go out before
  // it is replaced.
  flush();
  view_projection_ = view_projection;
}

void QuadBatch::add(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& colour,
                    UiTextureId texture_id) {
  // Flushing comes before current_texture_ changes, because flush() draws the waiting quads with
  // that member.
  if (!vertices_.empty() && (texture_id != current_texture_ || vertices_.size() >= kMaxQuads * 4)) flush();
  current_texture_ = texture_id;
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], colour});
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  program_.use();
  glUniformMatrix4fv(u_vp_, 1, GL_FALSE, glm::value_ptr(view_projection_));
  // Unit 0 is selected first because texture() may bind and upload, which acts on the active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture(current_texture_));
  glUniform1i(u_tex_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                  vertices_.data());
  // Six indices for four vertices: 40 waiting vertices are 10 quads and draw 60 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
  ++draw_calls_;
  vertices_.clear();
}

}  // namespace engine
