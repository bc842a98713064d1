// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed on demand and cached; a change marks the subtree dirty.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  // What set_parent preserves.
  enum class Keep { World, Local };

  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& game_object() const { return *owner_; }

  // Local values (relative to the parent).
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p);
  // Degrees, as last set (or derived from a rotation set otherwise, wrapped into [0, 360)).
  const Vec3& local_euler_angles() const { return local_euler_; }
  void set_local_euler_angles(const Vec3& euler_degrees);
  const Quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q);
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s);

  // World values.
  Vec3 position() const;
  void set_position(const Vec3& p);
  const Quat& rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const;  // wrapped into [0, 360)
  void set_euler_angles(const Vec3& euler_degrees);
  // World scale, ignoring the shear that rotated non-uniform parents give.
  Vec3 lossy_scale() const;

  const Mat4& local_to_world() const;
  const Mat4& world_to_local() const;
  Vec3 transform_point(const Vec3& local_point) const;
  Vec3 inverse_transform_point(const Vec3& world_point) const;
  // Rotation only (no scale, no translation).
  Vec3 transform_direction(const Vec3& local_dir) const;
  Vec3 inverse_transform_direction(const Vec3& world_dir) const;
  Vec3 forward() const;  // world +z of this object
  Vec3 right() const;    // world +x
  Vec3 up() const;       // world +y

  // Turns the object so that its +z points at the world point (its +y towards world_up).
  void look_at(const Vec3& world_target, const Vec3& world_up = Vec3(0.f, 1.f, 0.f));
  void translate(const Vec3& world_delta) { set_position(position() + world_delta); }

  // Hierarchy. nullptr parent makes it a scene root (appended last). Reparenting under itself
  // or a descendant, or into or out of a destroyed object, is refused with an error line.
  Transform* parent() const { return parent_; }
  void set_parent(Transform* parent, Keep keep = Keep::World);
  Transform& root();
  bool is_child_of(const Transform& ancestor) const;  // true for itself too
  std::size_t child_count() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  std::span<Transform* const> children() const { return children_; }
  // Place among the siblings (or among the scene roots).
  int sibling_index() const;
  void set_sibling_index(int index);  // clamped to the valid range
  void set_as_first_sibling() { set_sibling_index(0); }
  void set_as_last_sibling();
  // Descendant by slash-separated names, each step a direct child ("Root/BG/btnClose"); the
  // first child of a name wins; inactive objects are found too. "" is this transform.
  Transform* find(std::string_view path) const;
  // First descendant (depth first) with this name, not counting itself.
  Transform* find_descendant(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Scene;
  void mark_dirty();

 public:
  // How many transform changes there have been in the process (the battery saver draws a
  // frame only when this moved).
  static std::uint64_t change_count();

 private:
  void update_world() const;
  std::vector<Transform*>& sibling_list() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  Vec3 local_position_{0.f};
  Vec3 local_euler_{0.f};
  Quat local_rotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 local_scale_{1.f};

  mutable bool world_dirty_ = true;
  mutable bool inverse_dirty_ = true;
  mutable Mat4 world_{1.f};
  mutable Mat4 world_inverse_{1.f};
  mutable Quat world_rotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 world_scale_{1.f};
};

}  // namespace engine
