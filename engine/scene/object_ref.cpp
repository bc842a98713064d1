// Weak references resolved through the scene's slot table.
#include "engine/scene/object_ref.h"

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// Stores a scene serial, slot and generation, which get() later trades for the object through the
// current scene; a null object leaves all three at zero, and get() answers nullptr for that.
ObjectRef::ObjectRef(const GameObject* object) {
  if (!object) return;
  scene_serial_ = object->scene().serial();
  slot_ = object->slot_;
  generation_ = object->scene().generation_of(*object);
}

GameObject* ObjectRef::get() const {
  if (scene_serial_ == 0) return nullptr;
  Scene* s = Scene::current();
  // A slot number means something only within its own scene, so the serial is compared before
  // resolving.
  if (!s || s->serial() != scene_serial_) return nullptr;
  return s->resolve(slot_, generation_);
}

bool ObjectRef::alive() const {
  GameObject* o = get();
  return o && !o->is_destroyed();
}

GameObject& owner_of(const Transform& t) { return t.game_object(); }
GameObject& owner_of(const Component& c) { return c.game_object(); }

}  // namespace engine
