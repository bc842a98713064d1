// Draws every enabled camera in depth order (opaque meshes, then transparent things back to
// front, then world-space UI), then the screen-space UI on top.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/png_writer.h"
#include "engine/render/quad_batch.h"
#include "engine/render/shader.h"
#include "engine/render/world_text.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {

// Turns a scene into GL draws once per render() call. gather() walks the hierarchy and fills
// per-frame lists of meshes, sprites, labels and particle systems plus one light; draw_camera()
// then filters those lists by layer for each camera, drawing opaque meshes instanced and the rest
// sorted and blended. Quads from sprites, particles, text and UI share one QuadBatch, which must
// be flushed before the GL state it depends on changes. init() must come first, and settled()
// collects the shader outcome before the first drawing. The framebuffer size stored by clear() is
// what viewports, scissor boxes and read_pixels() work from.
const char* kLitVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in vec4 i_colour;
layout(location = 10) in float i_lit;
uniform mat4 u_vp;
out vec3 v_normal;
flat out vec4 v_colour;
flat out float v_lit;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  v_colour = i_colour;
  v_lit = i_lit;
  gl_Position = u_vp * (model * vec4(a_position, 1.0));
}
)";

// v_lit picks between the plain colour (0) and the shaded one (1), so lit and unlit surfaces can
// share a draw call. The normal is normalised here because the normal matrix may change its
// length.
const char* kLitFs = R"(
in vec3 v_normal;
flat in vec4 v_colour;
flat in float v_lit;
uniform vec3 u_light_dir;     // the way the light travels, world space, unit length
uniform vec3 u_light_colour;  // colour * intensity
uniform vec3 u_ambient;
out vec4 o_colour;
void main() {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -u_light_dir), 0.0);
  vec3 lit = v_colour.rgb * (u_ambient + u_light_colour * diffuse);
  o_colour = vec4(mix(v_colour.rgb, lit, v_lit), v_colour.a);
}
)";

Vec4 to_vec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// One mesh to draw this frame. The mesh pointer is borrowed from the mesh cache, and the instance
// data is built once in gather() and reused by each camera that sees the item.
struct MeshItem {
  const GpuMesh* mesh;
  Mat4 model;
  MeshInstance instance;
  bool transparent;
  bool mirrored;  // negative determinant: the triangles turn around
  int layer;
};

// Packs a model matrix and surface into the per-instance layout that kLitVs reads from locations 2
// to 10.
MeshInstance make_instance(const Mat4& model, const Surface& surface) {
  MeshInstance in{};
  const float* m = glm::value_ptr(model);
  // GLM stores matrices by column, so the 16 floats land as the four columns i_model0 to i_model3.
  std::copy(m, m + 16, in.model);
  // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by (2, 1,
  // 1) gives a normal matrix of (0.5, 1, 1) on the diagonal.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  const float* n = glm::value_ptr(normal);
  std::copy(n, n + 9, in.normal);
  in.colour[0] = surface.colour.r;
  in.colour[1] = surface.colour.g;
  in.colour[2] = surface.colour.b;
  // An opaque surface writes full alpha whatever its colour says.
  in.colour[3] = surface.transparent ? surface.colour.a : 1.0f;
  in.lit = surface.unlit ? 0.0f : 1.0f;
  return in;
}

struct SpriteItem {
  const SpriteRenderer* renderer;
  Mat4 model;
  int layer;
};

struct LabelItem {
  const TextLabel* label;
  Mat4 model;
  int layer;
};

struct ParticleItem {
  const ParticleSystem* system;
  int layer;
};

enum class DrawKind : std::uint8_t { Mesh, Sprite, Label, Particles };

// One entry of the shared back-to-front list. The index points into the list that kind names, so
// the entries hold only while those lists stay unchanged, that is, until the next gather().
struct TransparentItem {
  float distance;  // along the camera's view axis
  int order;
  DrawKind kind;
  std::uint32_t index;
};

}  // namespace

// Everything that lives from init() to shutdown(). The lists are refilled rather than rebuilt, so
// after some frames their capacity settles.
struct Renderer::Impl {
  bool ready = false;
  bool made = false;     // buffers and programs exist (to free, even when a shader failed)
  bool pending = false;  // the shaders are handed over, their outcome not yet asked
  ShaderProgram lit;
  GLint u_vp = -1, u_light_dir = -1, u_light_colour = -1, u_ambient = -1;
  GLuint instance_buffer = 0;
  static constexpr std::size_t kMaxInstances = 1024;  // per draw call
  // Instances waiting for the next draw_instances(), which empties it; it must not hold more than
  // kMaxInstances, the size of the GL buffer.
  std::vector<MeshInstance> instances;
  std::vector<std::uint32_t> opaque;  // indices into meshes, grouped by mesh for instancing
  QuadBatch quads;
  MeshCache mesh_cache;
  WorldText world_text;
  std::unordered_set<const SpriteRenderer*> missing_sprites;  // logged once each
  UiTextureId particle_texture = kWhiteTexture;

  // Per-frame lists (capacity kept).
  std::vector<MeshItem> meshes;
  std::vector<SpriteItem> sprites;
  std::vector<LabelItem> text_labels;
  std::vector<ParticleItem> particle_systems;
  std::vector<TransparentItem> transparent;
  std::vector<Camera*> cameras;
  // Transforms still to visit in gather()'s depth-first walk, which uses this in place of
  // recursion.
  std::vector<Transform*> stack;
  UiDrawList ui;

  Vec3 light_dir{0.0f, 0.0f, 1.0f};
  Vec3 light_colour{0.0f};
  Vec3 ambient{1.0f};
  bool have_light = false;

  // Framebuffer size in pixels, set by clear(); zero means nothing has been cleared or drawn yet.
  int fb_w = 0, fb_h = 0;
  // Counts render() calls and stamps cache entries as used, so prune_caches() can tell how old
  // they are.
  std::uint64_t frame = 0;
  RenderStats stats;

  bool init();
  bool settle();
  void gather(Scene& scene);
  void draw_camera(const Camera& cam);
  void draw_instances(const GpuMesh& mesh, bool mirrored);
  void draw_sprite(const SpriteItem& item);
  void draw_label(const LabelItem& item, const Camera& cam);
  void draw_particles(const ParticleItem& item, const Camera& cam, const Mat4& view);
  void draw_ui_batch(const UiBatch& batch, const Mat4& vp);
  void prune_caches();
};

bool Renderer::Impl::init() {
  // Set before any GL object is made, so shutdown() also frees what a failed start left behind.
  made = true;
  lit.begin("lit", kLitVs, kLitFs);
  if (!quads.init()) return false;
  glGenBuffers(1, &instance_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxInstances * sizeof(MeshInstance)), nullptr,
               GL_STREAM_DRAW);
  instances.reserve(kMaxInstances);
  opaque.reserve(1024);
  // The mesh cache is given the buffer's name, so the buffer has to exist by now.
  mesh_cache.init(instance_buffer);

  // A soft round dot for particles.
  constexpr int kDot = 32;
  particle_texture = UiTextures::create("particle", kDot, kDot);
  if (UiTexture* t = UiTextures::get(particle_texture)) {
    for (int y = 0; y < kDot; ++y) {
      for (int x = 0; x < kDot; ++x) {
        // Pixel centres are mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the
        // dot is symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
        // Alpha is full out to two thirds of the radius, then falls to zero at the rim: a distance
        // of 0.8 gives (1 - 0.8) * 3 = 0.6. The corners lie beyond 1 and clamp to zero.
        float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
        std::uint8_t* p = &t->rgba[(static_cast<size_t>(y) * kDot + static_cast<size_t>(x)) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(a * 255.0f);
      }
    }
    // The pixels were written directly, so the texture has to be told of the change.
    t->mark_dirty();
  }

  meshes.reserve(1024);
  sprites.reserve(256);
  text_labels.reserve(256);
  particle_systems.reserve(64);
  transparent.reserve(1024);
  cameras.reserve(16);
  stack.reserve(256);
  world_text.reserve(256);
  ui.quads.reserve(8192);
  ui.batches.reserve(64);
  return true;
}

bool Renderer::Impl::settle() {
  pending = false;
  // Both programs are finished before either result is tested, so a failure in the first does not
  // leave the second one's outcome uncollected.
  const bool lit_ok = lit.finish();
  const bool quads_ok = quads.finish_init();
  if (!lit_ok || !quads_ok) return false;
  u_vp = lit.uniform("u_vp");
  u_light_dir = lit.uniform("u_light_dir");
  u_light_colour = lit.uniform("u_light_colour");
  u_ambient = lit.uniform("u_ambient");
  return true;
}

// Collects what can be drawn, regardless of camera; layers are stored here and tested per camera
// later. The items point at live components and cached meshes, so the scene must not change until
// render() is done with them.
void Renderer::Impl::gather(Scene& scene) {
  meshes.clear();
  sprites.clear();
  text_labels.clear();
  particle_systems.clear();
  have_light = false;
  stack.clear();
  // Pushed in reverse so that the first root is popped first. Children are pushed the same way
  // below, which gives parent before child and siblings in order.
  for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& o = t->game_object();
    // Skipping here also drops the whole subtree, since the children have not been pushed yet.
    if (!o.active_self() || o.is_destroyed()) continue;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      Component* comp = c.get();
      if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
        if (!mr->visible) continue;
        // Passing the frame number lets the cache know the entry is in use, which prune_caches()
        // relies on.
        const GpuMesh* m = mesh_cache.get(*mr, frame);
        if (m && !m->empty()) {
          const Mat4& model = t->local_to_world();
          Surface surface = mr->surface();
          meshes.push_back({m, model, make_instance(model, surface), surface.transparent,
                            glm::determinant(glm::mat3(model)) < 0.0f, o.layer()});
        }
      } else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
        if (sr->visible) sprites.push_back({sr, t->local_to_world(), o.layer()});
      } else if (auto* tl = dynamic_cast<TextLabel*>(comp)) {
        if (tl->visible && !tl->text.empty()) text_labels.push_back({tl, t->local_to_world(), o.layer()});
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
        if (!ps->particles().empty()) particle_systems.push_back({ps, o.layer()});
      } else if (auto* light = dynamic_cast<Light*>(comp)) {
        if (have_light) continue;  // one directional light: the first in hierarchy order
        have_light = true;
        light_dir = glm::normalize(t->forward());
        light_colour = Vec3(light->colour.r, light->colour.g, light->colour.b) * light->intensity;
        ambient = Vec3(light->ambient.r, light->ambient.g, light->ambient.b);
      }
    }
    auto children = t->children();
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
  if (!have_light) {
    // No light in the scene: surfaces show their own colour.
    light_colour = Vec3(0.0f);
    // Full ambient with a black light makes the shader's factor exactly 1, so a light_dir left
    // from an earlier frame has no effect.
    ambient = Vec3(1.0f);
  }
}

// Draws the waiting instances of one mesh and empties the list. They must share one winding,
// because the front face is set for the whole call.
void Renderer::Impl::draw_instances(const GpuMesh& mesh, bool mirrored) {
  if (instances.empty()) return;
  // Front faces are clockwise. A mirroring transform reverses the winding on screen, so without
  // the switch back-face culling would remove the visible side.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  // Orphan the buffer: the previous draw may still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxInstances * sizeof(MeshInstance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                  instances.data());
  mesh.draw_instanced(static_cast<GLsizei>(instances.size()));
  ++stats.draw_calls;
  stats.meshes += static_cast<int>(instances.size());
  instances.clear();
}

// Adds one quad to the open batch, so quads.begin() must have set the camera's matrix. With
// neither atlas nor sprite named, or with a sprite that is not found, it is a white quad tinted by
// the sprite's colour.
void Renderer::Impl::draw_sprite(const SpriteItem& item) {
  const SpriteRenderer& s = *item.renderer;
  UiTextureId tex = kWhiteTexture;
  Vec4 uv(0, 0, 1, 1);
  if (!s.atlas.empty() || !s.sprite.empty()) {
    if (const Sprite* sp = Sprites::get(s.atlas, s.sprite)) {
      Sprites::ready(*sp);
      tex = sp->texture;
      uv = sp->uv;
    } else {
      if (missing_sprites.insert(&s).second)
        Log::error("Render: no sprite \"" + s.sprite + "\" in atlas \"" + s.atlas + "\"");
    }
  }
  // Half the size, as the quad is centred on the object's origin: a size of (2, 1) spans -1..1 by
  // -0.5..0.5 before the model matrix.
  Vec2 h = s.size * 0.5f;
  const Vec3 corners[4] = {Vec3(item.model * Vec4(-h.x, h.y, 0, 1)), Vec3(item.model * Vec4(h.x, h.y, 0, 1)),
                           Vec3(item.model * Vec4(h.x, -h.y, 0, 1)),
                           Vec3(item.model * Vec4(-h.x, -h.y, 0, 1))};
  // uv holds left, top, right, bottom, matched here to the corner order top-left, top-right,
  // bottom-right, bottom-left.
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  quads.add(corners, uvs, to_vec4(s.colour), tex);
  ++stats.quads;
}

// Hands the open quad batch to world_text, so glyphs keep their place among the sprites and
// particles around them.
void Renderer::Impl::draw_label(const LabelItem& item, const Camera& cam) {
  stats.glyphs += world_text.draw(*item.label, item.model, cam, fb_h, quads, frame);
}

void Renderer::Impl::draw_particles(const ParticleItem& item, const Camera&, const Mat4& view) {
  // Billboards: the camera's right and up axes in world space are the view matrix's rows.
  Vec3 right(view[0][0], view[1][0], view[2][0]);
  // GLM indexes by column first, so a fixed second index walks along a row.
  Vec3 up(view[0][1], view[1][1], view[2][1]);
  static const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : item.system->particles()) {
    Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const Vec3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
    quads.add(corners, uvs, to_vec4(p.colour), particle_texture);
    ++stats.particles;
  }
}

// Draws one run of UI quads, flushing whenever the clip rectangle changes, because scissor applies
// to a whole draw call. The caller sets blending, depth and viewport; scissor testing is off again
// on return.
void Renderer::Impl::draw_ui_batch(const UiBatch& batch, const Mat4& vp) {
  quads.begin(vp);
  bool clipping = false;
  Vec4 clip(0.0f);
  float dpr = ui.screen.dpr;
  for (std::size_t i = batch.first; i < batch.first + batch.count && i < ui.quads.size(); ++i) {
    const UiQuad& q = ui.quads[i];
    if (q.has_clip != clipping || (q.has_clip && q.clip != clip)) {
      // The waiting quads were added under the old clip, so they are drawn before the scissor box
      // moves.
      quads.flush();
      clipping = q.has_clip;
      clip = q.clip;
      if (clipping) {
        glEnable(GL_SCISSOR_TEST);
        // Edges round outwards so that partly covered pixels stay visible: x from 10.5 to 20.5 at
        // a dpr of 1.5 becomes 15 to 31.
        int x0 = static_cast<int>(std::floor(clip.x * dpr));
        int x1 = static_cast<int>(std::ceil(clip.z * dpr));
        int y0 = static_cast<int>(std::floor(clip.y * dpr));
        int y1 = static_cast<int>(std::ceil(clip.w * dpr));
        // The clip counts y down from the top while GL counts up from the bottom: in a 600 pixel
        // high framebuffer, y 15 to 30 gives a box starting at 570. Negative sizes are a GL error,
        // so they become 0.
        glScissor(x0, fb_h - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    quads.add(q.pos, q.uv, to_vec4(q.color), q.texture);
    ++stats.quads;
  }
  quads.flush();
  glDisable(GL_SCISSOR_TEST);
}

// Draws one camera's view from the gathered lists. Opaque meshes go first so that their depth
// hides the blended things behind them.
void Renderer::Impl::draw_camera(const Camera& cam) {
  const Viewport& v = cam.viewport;
  int vx = static_cast<int>(std::lround(v.x * static_cast<float>(fb_w)));
  int vw = static_cast<int>(std::lround(v.width * static_cast<float>(fb_w)));
  int vh = static_cast<int>(std::lround(v.height * static_cast<float>(fb_h)));
  // The viewport's y runs from the top: with 600 pixels, y = 0 and height = 0.5 give vh = 300 and
  // vy = 300, the upper half in GL's bottom-up coordinates.
  int vy = fb_h - static_cast<int>(std::lround(v.y * static_cast<float>(fb_h))) - vh;
  if (vw <= 0 || vh <= 0) return;
  glViewport(vx, vy, vw, vh);
  if (cam.clear_flags != ClearFlags::Nothing) {
    // glClear ignores the viewport but obeys the scissor box, so this confines the clear to the
    // camera's own area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // Depth is cleared only while depth writes are on.
    glDepthMask(GL_TRUE);
    if (cam.clear_flags == ClearFlags::Colour) {
      glClearColor(cam.clear_colour.r, cam.clear_colour.g, cam.clear_colour.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  Mat4 view = cam.view_matrix();
  Mat4 vp = cam.projection_matrix(cam.aspect(static_cast<float>(fb_w), static_cast<float>(fb_h))) * view;
  LayerMask mask = cam.culling_mask;

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  lit.use();
  glUniformMatrix4fv(u_vp, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(u_light_dir, 1, glm::value_ptr(light_dir));
  glUniform3fv(u_light_colour, 1, glm::value_ptr(light_colour));
  glUniform3fv(u_ambient, 1, glm::value_ptr(ambient));
  transparent.clear();
  opaque.clear();
  // Column 3 of the model matrix is its translation, so objects are sorted by their origins, not
  // their nearest points.
  auto distance = [&](const Mat4& model) { return (view * model[3]).z; };
  for (std::uint32_t i = 0; i < meshes.size(); ++i) {
    const MeshItem& m = meshes[i];
    if (!Layers::contains(mask, m.layer)) continue;
    if (m.transparent)
      transparent.push_back({distance(m.model), 0, DrawKind::Mesh, i});
    else
      opaque.push_back(i);
  }
  // Opaque meshes: one instanced draw per mesh (and winding).
  std::sort(opaque.begin(), opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
    const MeshItem &x = meshes[a], &y = meshes[b];
    // std::less gives a total order on unrelated pointers, which the built-in < does not promise.
    if (x.mesh != y.mesh) return std::less<const GpuMesh*>()(x.mesh, y.mesh);
    if (x.mirrored != y.mirrored) return y.mirrored;
    // The index settles ties, so instances of one mesh keep their gathered order from frame to
    // frame.
    return a < b;
  });
  for (std::size_t k = 0; k < opaque.size(); ++k) {
    const MeshItem& m = meshes[opaque[k]];
    instances.push_back(m.instance);
    bool last = k + 1 == opaque.size();
    const MeshItem* next = last ? nullptr : &meshes[opaque[k + 1]];
    // A group ends at a change of mesh or winding, or when the buffer is full: 2500 copies of one
    // mesh go out as 1024, 1024 and 452.
    if (last || next->mesh != m.mesh || next->mirrored != m.mirrored || instances.size() >= kMaxInstances)
      draw_instances(*m.mesh, m.mirrored);
  }
  for (std::uint32_t i = 0; i < sprites.size(); ++i)
    if (Layers::contains(mask, sprites[i].layer))
      transparent.push_back({distance(sprites[i].model), sprites[i].renderer->order, DrawKind::Sprite, i});
  for (std::uint32_t i = 0; i < text_labels.size(); ++i)
    if (Layers::contains(mask, text_labels[i].layer))
      transparent.push_back({distance(text_labels[i].model), 0, DrawKind::Label, i});
  for (std::uint32_t i = 0; i < particle_systems.size(); ++i)
    if (Layers::contains(mask, particle_systems[i].layer))
      transparent.push_back({(view * Vec4(particle_systems[i].system->transform().position(), 1.0f)).z, 0,
                             DrawKind::Particles, i});

  // Transparent things back to front (sprites by their order first), blended, no depth writes.
  std::sort(transparent.begin(), transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
    // Order outranks distance for the mixed list too. Meshes, labels and particles have order 0,
    // so a sprite of order -1 is drawn before them and one of order 1 after them, however far away
    // it is.
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the target accumulates coverage: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  bool quads_open = false;
  for (const TransparentItem& t : transparent) {
    if (t.kind == DrawKind::Mesh) {
      // Quads added so far lie behind this mesh, so they must reach GL before it does.
      if (quads_open) {
        quads.flush();
        quads_open = false;
      }
      glEnable(GL_CULL_FACE);
      // A quad flush leaves its own program bound. The camera and light uniforms set earlier stay
      // with the lit program and need no second upload.
      lit.use();
      const MeshItem& m = meshes[t.index];
      // Each transparent mesh is its own draw of one instance, since grouping by mesh would break
      // the back-to-front order.
      instances.push_back(m.instance);
      draw_instances(*m.mesh, m.mirrored);
      continue;
    }
    if (!quads_open) {
      // Quads may be seen from either side, so culling is off for them.
      glDisable(GL_CULL_FACE);
      quads.begin(vp);
      quads_open = true;
    }
    if (t.kind == DrawKind::Sprite)
      draw_sprite(sprites[t.index]);
    else if (t.kind == DrawKind::Label)
      draw_label(text_labels[t.index], cam);
    else
      draw_particles(particle_systems[t.index], cam, view);
  }
  if (quads_open) quads.flush();
  glDisable(GL_CULL_FACE);

  // World-space canvases of this camera: hidden by 3D things in front, not writing depth.
  for (const UiBatch& b : ui.batches)
    if (b.space == UiSpace::World && b.camera == &cam) draw_ui_batch(b, vp);
  // Writes go back on for the next camera's depth clear and opaque meshes.
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::prune_caches() {
  // Entries of renderers not drawn for a while (destroyed or hidden objects).
  constexpr std::uint64_t kKeepFrames = 120;
  // Looks through the caches on one frame in 60 to keep the cost down, so a stale entry can
  // outlive kKeepFrames a little.
  if (frame % 60 != 0) return;
  mesh_cache.prune(frame, kKeepFrames);
  world_text.prune(frame, kKeepFrames);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() { shutdown(); }

// Starts afresh, freeing an earlier set-up first. With check_later it returns true once the
// shaders are handed over, before their outcome is known; the first settled() call may still turn
// that into a failure.
bool Renderer::init(bool check_later) {
  shutdown();
  impl_ = std::make_unique<Impl>();
  impl_->ready = impl_->init();
  if (impl_->ready && check_later)
    impl_->pending = true;
  else if (impl_->ready)
    impl_->ready = impl_->settle();
  if (!impl_->ready) Log::error("Render: cannot build the shaders; nothing will be drawn");
  return impl_->ready;
}

// Waits for a pending shader outcome on its first call after init(true). settle() clears pending,
// so later calls return the stored answer and a failure is logged once.
bool Renderer::settled() {
  if (!impl_) return false;
  if (impl_->pending) {
    impl_->ready = impl_->settle();
    if (!impl_->ready) Log::error("Render: cannot build the shaders; nothing will be drawn");
  }
  return impl_->ready;
}

void Renderer::shutdown() {
  // Without a set-up there is nothing to free. Clearing made lets the destructor or init() run
  // this again after an explicit shutdown().
  if (!impl_ || !impl_->made) return;
  impl_->made = false;
  impl_->mesh_cache.destroy();
  impl_->world_text.clear();
  impl_->quads.destroy();
  impl_->lit.destroy();
  if (impl_->instance_buffer) glDeleteBuffers(1, &impl_->instance_buffer);
  impl_->instance_buffer = 0;
  // The white texture is the shared default, not one made by init(), so it is left alone.
  if (impl_->particle_texture != kWhiteTexture) UiTextures::remove(impl_->particle_texture);
  impl_->ready = false;
}

bool Renderer::ready() const { return impl_ && impl_->ready; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::clear(int width_px, int height_px) {
  if (!settled()) return;
  impl_->fb_w = width_px;
  impl_->fb_h = height_px;
  glViewport(0, 0, width_px, height_px);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one frame. Nothing is drawn or counted when the shaders failed or the size is not
// positive, and stats() then keeps the values of the last drawn frame.
void Renderer::render(Scene& scene, int width_px, int height_px, float dpr) {
  if (!settled() || width_px <= 0 || height_px <= 0) return;
  Impl& r = *impl_;
  ++r.frame;
  r.stats = {};
  r.quads.reset_stats();
  // Also stores the framebuffer size, which draw_camera() and the UI scissor boxes need below.
  clear(width_px, height_px);

  r.gather(scene);
  UiScreen screen;
  screen.dpr = dpr > 0.0f ? dpr : 1.0f;
  // UI is laid out in units of dpr pixels: 1920 pixels at 1.5 give 1280. At least 1 is kept so
  // that the projection below does not divide by zero.
  screen.width_px = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_px) / screen.dpr)));
  screen.height_px = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_px) / screen.dpr)));
  build_ui_draw_list(scene, screen, r.ui);

  r.cameras.clear();
  for (Camera* c : scene.cameras())
    if (c && c->is_active_and_enabled()) r.cameras.push_back(c);
  // Insertion sort: stable, and no temporary buffer as std::stable_sort would allocate.
  for (std::size_t i = 1; i < r.cameras.size(); ++i)
    for (std::size_t j = i; j > 0 && r.cameras[j]->depth < r.cameras[j - 1]->depth; --j)
      std::swap(r.cameras[j], r.cameras[j - 1]);
  for (const Camera* c : r.cameras) r.draw_camera(*c);

  // Screen-space UI over everything, in pointer pixels.
  glViewport(0, 0, width_px, height_px);
  // World drawing left depth testing on, and the UI must cover whatever depth is there.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Mat4 ortho = glm::ortho(0.0f, static_cast<float>(screen.width_px), static_cast<float>(screen.height_px),
                          0.0f, -1.0f, 1.0f);
  // Screen quads carry no depth: a control turned about x or y (a card flip) would otherwise
  // push its corners past the near or far plane and be cut down to a sliver.
  ortho[2][2] = 0.0f;
  // With both z terms zero, each corner gets a clip-space z of 0, which lies inside the depth
  // range.
  ortho[3][2] = 0.0f;
  for (const UiBatch& b : r.ui.batches)
    if (b.space == UiSpace::Screen) r.draw_ui_batch(b, ortho);
  r.stats.glyphs += static_cast<int>(r.ui.glyph_count);
  // Mesh draws were counted as they happened; the quad batch keeps its own count since
  // reset_stats(), so it is added once after the last flush.
  r.stats.draw_calls += r.quads.draw_calls();
  r.prune_caches();
}

// Copies the framebuffer into rgba with the top row first. On false, the three outputs are
// untouched.
bool Renderer::read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!ready() || impl_->fb_w <= 0 || impl_->fb_h <= 0) return false;
  width = impl_->fb_w;
  height = impl_->fb_h;
  std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  // Rows are packed without padding, to match the row size used for the flip.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom.
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
  // places, and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
  return true;
}

bool Renderer::write_png(const std::string& path) const {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!read_pixels(rgba, w, h)) {
    Log::error("Screenshot: nothing rendered yet for " + path);
    return false;
  }
  return write_png_file(path, w, h, rgba);
}

}  // namespace engine
