// A countdown bar on a world canvas: its fill runs from full to empty over the duration.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace curio {

class TimeRate : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "TimeRate";
  static constexpr const char* FILL_PATH = "Canvas/Image/imgFill";
  const char* type_name() const override { return kTypeName; }

  // duration = d, then EnableRate(true).
  void SetDuration(float d);
  // Shows or hides the bar, counting on or off, timer 0.
  void EnableRate(bool enable);

  bool canCount() const { return canCount_; }
  float timer() const { return timer_; }
  float duration() const { return duration_; }
  engine::Image* imgFill() const { return imgFill_.get(); }

 protected:
  void awake() override;
  void update(float dt) override;

 private:
  bool canCount_ = false;
  float timer_ = 0.f;
  float duration_ = 0.f;
  engine::Ref<engine::Image> imgFill_;
};

}  // namespace curio
