// The scene that single components fall back to before any scene exists.
#include "game/frame/singleton_mono_behavior.h"

namespace curio::detail {

engine::Scene& SceneForSingletons() {
  if (engine::Scene* s = engine::Scene::current()) return *s;
  engine::Log::info("SingletonMonoBehavior: no scene yet; making one for single components");
  // Lives until the process ends, like the single components in it.
  static engine::Scene* fallback = new engine::Scene();
  fallback->make_current();
  return *fallback;
}

}  // namespace curio::detail
