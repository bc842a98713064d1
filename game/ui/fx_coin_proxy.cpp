// Flying coin: burst up and to the right, fly into the gold icon, back to the pool.
#include "game/ui/fx_coin_proxy.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/setting_info.h"
#include "game/frame/object_pool.h"
#include "game/ui/util.h"

namespace curio {

// Must run before Spawn, which relies on the rect_ looked up here. Clearing canCollect_ makes
// Collect do nothing until the burst has ended.
void FxCoinProxy::SetData(std::string_view _iconStr) {
  rect_ = engine::Ref<engine::RectTransform>(get_component<engine::RectTransform>());
  imgCoin_ = engine::Ref<engine::Image>(get_component<engine::Image>());
  UiUtil::SetSprite(imgCoin_.get(), _iconStr, "UI");
  canCollect_ = false;
  game_object().set_active(true);
}

void FxCoinProxy::Spawn(const engine::Vec3& spawnPos, const engine::Vec3& targetPos, float size) {
  engine::Transform& t = transform();
  engine::RectTransform* rect = rect_.get();
  if (rect != nullptr) rect->set_anchored_position({spawnPos.x, spawnPos.y});
  // Read after the anchored position is set, so x and y keep what the layout made of it and only z
  // is flattened.
  engine::Vec3 local = t.local_position();
  if (rect == nullptr) local = {spawnPos.x, spawnPos.y, 0.f};
  local.z = 0.f;
  t.set_local_position(local);
  targetPos_ = targetPos;
  t.set_local_scale(engine::Vec3(size));
  // A reused coin may still have a tween that would pull it away from the new spawn point.
  if (tweener_.is_active()) tweener_.kill();
  // Reduced motion: a shorter, smaller burst and a quicker flight.
  const float motion = SettingInfo::Instance().MotionScale();
  // Both offsets are zero or more, so the coin goes up and right. A motion scale of 0.5 would
  // halve both the reach and the time.
  const float a = engine::Random::range(0.f, kBurstRange) * motion;
  const float b = engine::Random::range(0.f, kBurstRange) * motion;
  const engine::Vec2 burst{spawnPos.x + a, spawnPos.y + b};
  if (rect != nullptr) {
    tweener_ = engine::tween_anchored_position(*rect, burst, kBurstTime * motion);
  } else {
    tweener_ = engine::move_local(t, {burst.x, burst.y, 0.f}, kBurstTime * motion);
  }
  tweener_.set_ease(engine::Ease::Linear).set_link(game_object()).on_complete([this] {
    // Opened only here, so a call to Collect during the burst is ignored and the flight starts
    // once.
    canCollect_ = true;
    Collect();
  });
}

void FxCoinProxy::Collect() {
  if (!canCollect_) return;
  canCollect_ = false;
  if (tweener_.is_active()) tweener_.kill();
  const float motion = SettingInfo::Instance().MotionScale();
  // The target goes to move, not move_local, so it is a world position, unlike the spawn position.
  tweener_ = engine::move(transform(), targetPos_, kFlyTime * motion).set_ease(engine::Ease::Linear);
  tweener_.on_complete([this] { ClearData(); });
}

// Also works in mid-flight: the tween is killed first, so a pooled coin is not moved on by its old
// flight.
void FxCoinProxy::ClearData() {
  if (tweener_.is_active()) tweener_.kill();
  tweener_ = {};
  canCollect_ = false;
  // Pooled under its own name ("imgGold(Clone)"), where the next burst finds it.
  ObjectPool::Instance().Recycle(&game_object(), false);
  game_object().set_active(false);
}

}  // namespace curio
