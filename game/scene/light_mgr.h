// The scene's main light: turned for the warehouse search, back for every other mode.
#pragma once

#include "engine/core/math.h"
#include "game/frame/singleton_mono_behavior.h"

namespace curio {

class LightMgr : public SingletonMonoBehavior<LightMgr> {
 public:
  static constexpr const char* kTypeName = "LightMgr";
  const char* type_name() const override { return kTypeName; }

  engine::Vec3 searchEuler{53.371f, 68.459f, 0.f};
  engine::Vec3 normalEuler{53.371f, 0.f, 0.f};

  // World Euler angles: the search pose when true, else the normal one.
  void ChangeLightEluer(bool isSearch);

 protected:
  void start() override;
};

}  // namespace curio
