/*
 * Keeps the item given to SetData and switches the child effect FxCanFix to match; awake looks
 * that effect up once, and EnableFX does nothing without it.
 */
#include "game/scene/show_table.h"

#include "engine/scene/game_object.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/transform.h"

namespace curio {

void ShowTable::awake() {
  if (engine::Transform* fx = transform().find("FxCanFix"))
    fxCanFix_ =
        engine::Ref<engine::ParticleSystem>(fx->game_object().get_component<engine::ParticleSystem>());
}

void ShowTable::start() { transform().set_local_euler_angles(engine::Vec3(0.f)); }

void ShowTable::SetData(ItemInfo* info, bool canFX) {
  itemInfo_ = info;
  EnableFX(canFX);
}

void ShowTable::EnableFX(bool enable) {
  engine::ParticleSystem* fx = fxCanFix_.get();
  if (!fx) return;
  // Activation comes first, so play acts on an object that is already active.
  fx->game_object().set_active(enable);
  if (enable) fx->play();
}

}  // namespace curio
