// Transform tweens on top of the generic getter/setter tweens.
#include "engine/tween/transform_tweens.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rotation.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Turns each transform operation into a getter and setter over a raw Transform pointer and hands
// them to the manager with an end value, or with shake settings or waypoints. The manager calls
// those closures later, while stepping, so the Transform must stay where it is in memory for the
// life of the tween. Passing every result through the link to its game object is what ends the
// tween when that object is destroyed, before the pointer can dangle. The returned handle still
// accepts further settings such as ease, delay or loops.
Tween linked(Tween tw, Transform& t) { return tw.set_link(t.game_object()); }

// Anything other than X or Y yields 2, so the result always fits as a subscript of a Vec3.
int axis_index(Axis a) { return a == Axis::X ? 0 : (a == Axis::Y ? 1 : 2); }

}  // namespace

Tween move(Transform& t, const Vec3& to, float duration, TweenManager& m) {
  Transform* p = &t;
  return linked(m.to(p, TweenGetter<Vec3>([p] { return p->position(); }),
                     TweenSetter<Vec3>([p](const Vec3& v) { p->set_position(v); }), to, duration),
                t);
}

Tween move_local(Transform& t, const Vec3& to, float duration, TweenManager& m) {
  Transform* p = &t;
  return linked(m.to(p, TweenGetter<Vec3>([p] { return p->local_position(); }),
                     TweenSetter<Vec3>([p](const Vec3& v) { p->set_local_position(v); }), to, duration),
                t);
}

Tween scale(Transform& t, const Vec3& to, float duration, TweenManager& m) {
  Transform* p = &t;
  return linked(m.to(p, TweenGetter<Vec3>([p] { return p->local_scale(); }),
                     TweenSetter<Vec3>([p](const Vec3& v) { p->set_local_scale(v); }), to, duration),
                t);
}

Tween scale(Transform& t, float uniform_to, float duration, TweenManager& m) {
  // The Vec3 argument selects the overload above, so this does not call itself.
  return scale(t, Vec3(uniform_to), duration, m);
}

Tween scale_axis(Transform& t, Axis axis, float to, float duration, TweenManager& m) {
  Transform* p = &t;
  const int a = axis_index(axis);
  // The other axes are read at every step, so another tween may move them meanwhile.
  struct Ctx {
    Transform* p;
    int a;
  };
  // Pointer and index travel as one small capture, within the two-pointer limit under which
  // std::function needs no allocation.
  const Ctx c{p, a};
  return linked(m.to(p, TweenGetter<float>([c] { return c.p->local_scale()[c.a]; }),
                     TweenSetter<float>([c](const float& v) {
                       // Reads the whole scale, replaces one component and writes it back. With a
                       // scale of (1, 2, 3), axis Y and a value of 5, it writes (1, 5, 3).
                       Vec3 s = c.p->local_scale();
                       s[c.a] = v;
                       c.p->set_local_scale(s);
                     }),
                     to, duration),
                t);
}

Tween rotate(Transform& t, const Vec3& euler_to, float duration, RotateMode mode, TweenManager& m) {
  Transform* p = &t;
  // Euler mode tweens three plain numbers, so full turns survive: on linear ease, y from 180 to
  // 360 passes 270 halfway.
  if (mode == RotateMode::Euler) {
    return linked(m.to(p, TweenGetter<Vec3>([p] { return p->euler_angles(); }),
                       TweenSetter<Vec3>([p](const Vec3& v) { p->set_euler_angles(v); }), euler_to, duration),
                  t);
  }
  // A quaternion holds an orientation and no turn count, so 360 degrees about y ends where 0 does.
  // The target is converted once, at the call.
  return linked(
      m.to(p, TweenGetter<Quat>([p] { return p->rotation(); }),
           TweenSetter<Quat>([p](const Quat& q) { p->set_rotation(q); }), euler_to_quat(euler_to), duration),
      t);
}

Tween rotate_local(Transform& t, const Vec3& euler_to, float duration, RotateMode mode, TweenManager& m) {
  Transform* p = &t;
  // The same choice as in rotate, applied to the rotation relative to the parent.
  if (mode == RotateMode::Euler) {
    return linked(
        m.to(p, TweenGetter<Vec3>([p] { return p->local_euler_angles(); }),
             TweenSetter<Vec3>([p](const Vec3& v) { p->set_local_euler_angles(v); }), euler_to, duration),
        t);
  }
  return linked(m.to(p, TweenGetter<Quat>([p] { return p->local_rotation(); }),
                     TweenSetter<Quat>([p](const Quat& q) { p->set_local_rotation(q); }),
                     euler_to_quat(euler_to), duration),
                t);
}

Tween look_at(Transform& t, const Vec3& world_point, float duration, TweenManager& m) {
  Transform* p = &t;
  // The end orientation is fixed now, from the current position, while the start is read when the
  // tween starts. If the transform moves during a delay or the turn itself, the end is not
  // recomputed.
  const Quat end = look_rotation(world_point - t.position());
  return linked(m.to(p, TweenGetter<Quat>([p] { return p->rotation(); }),
                     TweenSetter<Quat>([p](const Quat& q) { p->set_rotation(q); }), end, duration),
                t);
}

Tween shake_position(Transform& t, float duration, const ShakeSettings& settings, TweenManager& m) {
  Transform* p = &t;
  return linked(m.shake(p, TweenGetter<Vec3>([p] { return p->position(); }),
                        TweenSetter<Vec3>([p](const Vec3& v) { p->set_position(v); }), duration, settings),
                t);
}

Tween shake_position(Transform& t, float duration, float strength, int vibrato, float randomness,
                     bool fade_out, TweenManager& m) {
  // One strength serves all three axes. Passing the filled struct selects the overload above.
  ShakeSettings s;
  s.strength = Vec3(strength);
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.fade_out = fade_out;
  return shake_position(t, duration, s, m);
}

Tween path_move(Transform& t, std::span<const Vec3> waypoints, float duration, int subdivisions,
                TweenManager& m) {
  Transform* p = &t;
  return linked(m.path(p, TweenGetter<Vec3>([p] { return p->position(); }),
                       TweenSetter<Vec3>([p](const Vec3& v) { p->set_position(v); }), waypoints, duration,
                       subdivisions),
                t);
}

}  // namespace engine
