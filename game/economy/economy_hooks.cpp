// The economy's view of the world model, installed by the model.
#include "game/economy/economy_hooks.h"

namespace curio {

EconomyHooks& GetEconomyHooks() {
  static EconomyHooks hooks;
  return hooks;
}

}  // namespace curio
