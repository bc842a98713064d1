/*
 * Drives the car to the point the world view names, then puts it back and restores its button. A
 * tap on the button and a direct call both go through Trip, which stops at the tutorial's lock
 * before anything moves. The switch to the map is requested as soon as the drive starts, so the
 * return happens later, in the tween's completion.
 */
#include "game/scene/car_proxy.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "game/frame/player_log.h"
#include "game/model/battle_mgr.h"
#include "game/scene/scene_find.h"
#include "game/scene/world_view.h"  // WorldViewMgr holds it by unique_ptr
#include "game/scene/world_view_mgr.h"

namespace curio {

void CarProxy::start() { Setup(); }

void CarProxy::Setup() {
  // Reached from the first tick or from an earlier Trip; running it twice would add a second
  // listener and start two trips per tap.
  if (setUp_) return;
  setUp_ = true;
  // Taken at the first tick: the world root is placed after its template is built.
  defaultPos_ = transform().position();
  if (engine::GameObject* go = FindObjectLogged(transform(), BUTTON_PATH)) {
    btnGO_ = go->get_component<engine::Button>();
    if (!btnGO_) engine::Log::error("Car: Canvas/btnGO has no Button");
  }
  if (engine::Button* b = btnGO_.get()) b->add_listener([this] { Trip(); });
}

void CarProxy::GOToMap() { Trip(); }

engine::Transform* CarProxy::GetCarGOPos() const {
  if (engine::Button* b = btnGO_.get()) return &b->transform();
  // Asked before the first tick (the world pointer is placed while the world is built).
  return transform().find(BUTTON_PATH);
}

void CarProxy::Trip() {
  Setup();
  targetPos_ = WorldViewMgr::Instance().GetCarMovePoint();
  BattleMgr& battle = BattleMgr::Instance();
  if (battle.GuideLocked(GuideLock::CarButton)) {
    LogRefused("drive to the map", "the tutorial asks for another step first");
    return;
  }
  // The pointer is hidden only when this trip is what moves the tutorial on from DriveCar.
  if (battle.AdvanceGuideFrom(GuideStep::DriveCar)) WorldViewMgr::Instance().DisableGuide();
  engine::Transform* button = btnGO_ ? &btnGO_->transform() : nullptr;
  if (button) engine::scale(*button, 0.f, BUTTON_SHRINK_TIME);
  if (engine::Transform* target = targetPos_.get()) {
    engine::Transform& car = transform();
    engine::TweenManager::global().kill_target(&car);  // a second tap restarts the drive
    engine::move(car, target->position(), DRIVE_TIME)
        .set_ease(engine::Ease::Linear)
        .on_complete([this, button] {
          // Back to the recorded place, not to where this drive began, because a restarted drive
          // begins part-way along.
          transform().set_position(defaultPos_);
          if (button) button->set_local_scale(engine::Vec3(1.f));
        });
  } else {
    engine::Log::error("Car: no CarMovePoint to drive to");
    // With no drive to complete, a delayed call of the same length brings the shrunken button
    // back.
    if (button)
      engine::TweenManager::global()
          .delayed_call(DRIVE_TIME, [button] { button->set_local_scale(engine::Vec3(1.f)); })
          .set_link(button->game_object());
  }
  battle.SwitchState(BattleState::Map);
}

}  // namespace curio
