// Primitive meshes made once; extruded outlines keyed by their content.
#include "engine/render/mesh_cache.h"

#include <cstring>

#include "engine/scene/game_object.h"
#include "engine/scene/render_components.h"

namespace engine {

namespace {

// FNV-1a over the outline and the depth.
std::uint64_t shape_key(const std::vector<Vec2>& points, float depth) {
  // Mixes the bit pattern of each float, not its value, so 0.0 and -0.0 lead to different keys
  // although they compare equal. That costs at most a duplicate mesh.
  std::uint64_t key = 1469598103934665603ull;
  auto mix = [&key](float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    key = (key ^ bits) * 1099511628211ull;
  };
  for (Vec2 p : points) {
    mix(p.x);
    mix(p.y);
  }
  mix(depth);
  return key;
}

}  // namespace

void MeshCache::init(GLuint instance_buffer) {
  instance_buffer_ = instance_buffer;
  primitives_[static_cast<int>(Primitive::Box)].upload(mesh::box(), instance_buffer);
  primitives_[static_cast<int>(Primitive::Cylinder)].upload(mesh::cylinder(0.5f, 1.0f, 20), instance_buffer);
  primitives_[static_cast<int>(Primitive::Cone)].upload(mesh::cone(0.5f, 1.0f, 20), instance_buffer);
  primitives_[static_cast<int>(Primitive::Sphere)].upload(mesh::sphere(0.5f, 10, 16), instance_buffer);
  primitives_[static_cast<int>(Primitive::Capsule)].upload(mesh::capsule(0.5f, 2.0f, 4, 16), instance_buffer);
  primitives_[static_cast<int>(Primitive::Plane)].upload(mesh::plane(), instance_buffer);
  shapes_.reserve(256);
  links_.reserve(256);
}

// Needs the GL context still current. Pointers that get() returned for extruded shapes dangle
// afterwards.
void MeshCache::destroy() {
  for (auto& m : primitives_) m.destroy();
  for (auto& [key, shape] : shapes_) shape.mesh.destroy();
  shapes_.clear();
  links_.clear();
}

// Extruded shapes are found in two steps: the renderer's link remembers its last key, so an
// unchanged outline is not hashed again. Only a new or stale link hashes the points and searches
// for a shape or builds one.
const GpuMesh* MeshCache::get(const MeshRenderer& r, std::uint64_t frame) {
  if (r.primitive != Primitive::Extrude) {
    int i = static_cast<int>(r.primitive);
    return i >= 0 && i < kPrimitiveCount ? &primitives_[static_cast<size_t>(i)] : nullptr;
  }
  auto [it, fresh] = links_.try_emplace(&r);
  Link& link = it->second;
  std::uint64_t id = r.game_object().id();
  Shape* shape = nullptr;
  // Links are keyed by address, which a new renderer can reuse after an old one is freed;
  // comparing the object id as well exposes that case.
  if (!fresh && link.object_id == id && link.version == r.shape_version()) {
    auto found = shapes_.find(link.key);
    if (found != shapes_.end()) shape = &found->second;
  }
  if (!shape) {
    // A (very unlikely) clash of keys moves on to the next key.
    for (std::uint64_t key = shape_key(r.points, r.depth);; ++key) {
      auto [slot, made] = shapes_.try_emplace(key);
      Shape& s = slot->second;
      if (made) {
        s.points = r.points;
        s.depth = r.depth;
        // An outline that cannot be triangulated is cached as an empty mesh, so it is not tried
        // again on every call, and draw_instanced skips it.
        s.mesh.upload(mesh::extruded(r.points, r.depth), instance_buffer_);
      } else if (s.points != r.points || s.depth != r.depth) {
        // The stored outline is compared in full, so equal keys alone never make two different
        // shapes share a mesh.
        continue;
      }
      shape = &s;
      link.key = key;
      break;
    }
    link.object_id = id;
    link.version = r.shape_version();
  }
  link.last_frame = frame;
  shape->last_frame = frame;
  // unordered_map keeps its elements in place when others are added, so this pointer holds until
  // the shape is pruned or the cache destroyed.
  return &shape->mesh;
}

// With keep_frames 60, an entry last used in frame 100 survives frame 160 and goes in frame 161.
// The subtraction is unsigned, so frame must not be lower than an entry's last_frame, or the
// difference wraps to a huge age.
void MeshCache::prune(std::uint64_t frame, std::uint64_t keep_frames) {
  for (auto it = links_.begin(); it != links_.end();) {
    if (frame - it->second.last_frame > keep_frames)
      it = links_.erase(it);
    else
      ++it;
  }
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    if (frame - it->second.last_frame > keep_frames) {
      // GpuMesh has no destructor, so its GL names must be deleted before the entry is erased.
      it->second.mesh.destroy();
      it = shapes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
