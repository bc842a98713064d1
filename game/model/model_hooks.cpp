// The scene's hooks into the model's rules; empty until the camera installs them.
#include "game/model/model_hooks.h"

namespace curio {

ModelHooks& GetModelHooks() {
  static ModelHooks hooks;
  return hooks;
}

}  // namespace curio
