// Transform: local values, cached world matrices and the object hierarchy.
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rotation.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Component-wise division that treats a zero parent scale as 1 (nothing to undo).
Vec3 safe_div(const Vec3& a, const Vec3& b) {
  auto d = [](float x, float y) { return y == 0.f ? x : x / y; };
  return Vec3(d(a.x, b.x), d(a.y, b.y), d(a.z, b.z));
}

// A world point in the local space of parent. A parent scaled to nothing has no inverse
// matrix; undoing its position and rotation (and the scale of the axes it kept) is the best
// answer there is, and it keeps the numbers finite.
Vec3 into_parent(const Transform& parent, const Vec3& world) {
  const Mat4& m = parent.local_to_world();
  // The determinant is the product of the scales: a uniform 0.001 gives about 1e-9 and still uses
  // the matrix, while 0.00001 gives 1e-15 and takes the fallback.
  if (std::abs(glm::determinant(glm::mat3(m))) > 1e-12f) {
    return Vec3(parent.world_to_local() * Vec4(world, 1.f));
  }
  return safe_div(glm::inverse(parent.rotation()) * (world - parent.position()), parent.lossy_scale());
}

}  // namespace

namespace {
std::uint64_t g_changes = 0;
}  // namespace

std::uint64_t Transform::change_count() { return g_changes; }

void Transform::mark_dirty() {
  // Counted before the early return, so a change to an already dirty transform still shows. It
  // counts visits, not edits: moving a clean parent with three clean leaf children adds 4.
  ++g_changes;
  // A dirty transform always has a dirty subtree, so the walk can stop at the first one.
  if (world_dirty_) return;
  world_dirty_ = true;
  inverse_dirty_ = true;
  for (Transform* c : children_) c->mark_dirty();
}

// Brings the ancestors up to date first, then this transform, and leaves the children dirty. A
// clean transform therefore has clean ancestors, which is what lets mark_dirty stop early.
void Transform::update_world() const {
  if (!world_dirty_) return;
  // Applied to a point, this scales first, then rotates, then translates.
  Mat4 local = glm::translate(Mat4(1.f), local_position_) * glm::mat4_cast(local_rotation_);
  local = glm::scale(local, local_scale_);
  if (parent_) {
    parent_->update_world();
    world_ = parent_->world_ * local;
    world_rotation_ = parent_->world_rotation_ * local_rotation_;
    // Scales multiply per axis without regard to rotation, which is why this is kept apart from
    // the matrix.
    world_scale_ = parent_->world_scale_ * local_scale_;
  } else {
    world_ = local;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
  }
  world_dirty_ = false;
  inverse_dirty_ = true;
}

void Transform::set_local_position(const Vec3& p) {
  if (p == local_position_) return;  // nothing new (layouts re-apply the same values)
  local_position_ = p;
  mark_dirty();
}

void Transform::set_local_euler_angles(const Vec3& e) {
  // The angles are stored as given, so 370 reads back as 370. Going through set_local_rotation
  // would replace them with derived ones.
  local_euler_ = e;
  local_rotation_ = euler_to_quat(e);
  mark_dirty();
}

void Transform::set_local_rotation(const Quat& q) {
  // Normalised before the angles are derived, so products of many rotations do not drift away from
  // unit length.
  local_rotation_ = glm::normalize(q);
  local_euler_ = quat_to_euler(local_rotation_);
  mark_dirty();
}

void Transform::set_local_scale(const Vec3& s) {
  if (s == local_scale_) return;
  local_scale_ = s;
  mark_dirty();
}

Vec3 Transform::position() const {
  update_world();
  return Vec3(world_[3]);
}

void Transform::set_position(const Vec3& p) { set_local_position(parent_ ? into_parent(*parent_, p) : p); }

const Quat& Transform::rotation() const {
  update_world();
  return world_rotation_;
}

void Transform::set_rotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left; swapping the
  // factors gives a different rotation.
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::euler_angles() const { return quat_to_euler(rotation()); }

void Transform::set_euler_angles(const Vec3& e) { set_rotation(euler_to_quat(e)); }

Vec3 Transform::lossy_scale() const {
  update_world();
  return world_scale_;
}

const Mat4& Transform::local_to_world() const {
  update_world();
  return world_;
}

const Mat4& Transform::world_to_local() const {
  update_world();
  // The inverse has its own flag, so reading positions or rotations never pays for a matrix
  // inversion. update_world must run first, as it is what refreshes world_ and flags the old
  // inverse.
  if (inverse_dirty_) {
    world_inverse_ = glm::inverse(world_);
    inverse_dirty_ = false;
  }
  return world_inverse_;
}

Vec3 Transform::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1.f)); }

Vec3 Transform::inverse_transform_point(const Vec3& p) const { return Vec3(world_to_local() * Vec4(p, 1.f)); }

Vec3 Transform::transform_direction(const Vec3& d) const { return rotation() * d; }

Vec3 Transform::inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }

Vec3 Transform::forward() const { return rotation() * Vec3(0.f, 0.f, 1.f); }
Vec3 Transform::right() const { return rotation() * Vec3(1.f, 0.f, 0.f); }
Vec3 Transform::up() const { return rotation() * Vec3(0.f, 1.f, 0.f); }

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  set_rotation(look_rotation(dir, world_up));
}

// Lets the ordering code treat scene roots and children alike. The list is chosen by parent_, so a
// reference taken before parent_ changes still names the old list.
std::vector<Transform*>& Transform::sibling_list() const {
  return parent_ ? parent_->children_ : owner_->scene().roots_;
}

void Transform::set_parent(Transform* parent, Keep keep) {
  if (parent == parent_) return;
  // A destroyed subtree is freed as it stands: nothing moves into or out of it.
  if (owner_->is_destroyed() || (parent && parent->owner_->is_destroyed())) {
    Log::error(fmt::format("Cannot put '{}' under '{}': {} been destroyed", owner_->name(),
                           parent ? parent->owner_->name() : std::string("the scene root"),
                           owner_->is_destroyed() ? "it has" : "the new parent has"));
    return;
  }
  // is_child_of counts the transform itself, so this also refuses parenting it to itself. A cycle
  // would make the walks up the parents endless.
  if (parent && parent->is_child_of(*this)) {
    Log::error(fmt::format("Cannot put '{}' under '{}': it would be its own ancestor", owner_->name(),
                           parent->owner_->name()));
    return;
  }
  if (parent && &parent->owner_->scene() != &owner_->scene()) {
    Log::error(fmt::format("Cannot put '{}' under '{}': they belong to different scenes", owner_->name(),
                           parent->owner_->name()));
    return;
  }
  Vec3 world_pos{0.f}, world_scale{1.f};
  Quat world_rot{1.f, 0.f, 0.f, 0.f};
  // World values must be read before parent_ changes; afterwards they would be computed from the
  // new parent.
  if (keep == Keep::World) {
    world_pos = position();
    world_rot = rotation();
    world_scale = lossy_scale();
  }
  auto& old_list = sibling_list();
  // Erasing needs a valid position, so this relies on the transform being in its list.
  // Scene::create adds it to the roots before it calls set_parent.
  old_list.erase(std::find(old_list.begin(), old_list.end(), this));
  parent_ = parent;
  // Called again on purpose: with parent_ updated it now returns the new list.
  sibling_list().push_back(this);
  if (keep == Keep::World) {
    if (parent_) {
      // The fields are written directly, so the subtree is marked once at the end and not once per
      // value.
      local_position_ = into_parent(*parent_, world_pos);
      local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * world_rot);
      // A world scale of 6 under a parent scaled by 2 becomes 3 locally; on an axis where the
      // parent has 0 it stays 6.
      local_scale_ = safe_div(world_scale, parent_->lossy_scale());
    } else {
      local_position_ = world_pos;
      local_rotation_ = world_rot;
      local_scale_ = world_scale;
    }
    local_euler_ = quat_to_euler(local_rotation_);
  }
  world_dirty_ = false;  // force the walk: the whole subtree depends on the new parent
  mark_dirty();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::is_child_of(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::sibling_index() const {
  const auto& list = sibling_list();
  // Searches the list each time, so the cost grows with the number of siblings.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::set_sibling_index(int index) {
  auto& list = sibling_list();
  const int from = sibling_index();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  if (from < to) {
    // Moving later shifts those in between one place forward: in A B C D, index 0 to 2 gives B C A
    // D.
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  } else {
    // Moving earlier shifts them back: in A B C D, index 3 to 1 gives A D B C.
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  }
}

void Transform::set_as_last_sibling() { set_sibling_index(static_cast<int>(sibling_list().size()) - 1); }

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  if (path.empty()) return const_cast<Transform*>(t);
  std::size_t start = 0;
  while (t) {
    std::size_t end = path.find('/', start);
    const bool last = end == std::string_view::npos;
    if (last) end = path.size();
    const std::string_view step = path.substr(start, end - start);
    // A leading, doubled or trailing slash produces an empty step, so "BG/" finds nothing even
    // when BG exists.
    if (step.empty()) return nullptr;
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->owner_->name() == step) {
        next = c;
        // The first match is final. If it lacks the next step, a later sibling of the same name is
        // not tried.
        break;
      }
    }
    t = next;
    // Must come before start moves on: past the last step it would lie beyond the end of path, and
    // substr would throw.
    if (last) break;
    start = end + 1;
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::find_descendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name) return c;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct second child.
    if (Transform* found = c->find_descendant(name)) return found;
  }
  return nullptr;
}

}  // namespace engine
