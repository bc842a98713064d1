#include "game/scene/camera_mgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/smooth_damp.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_event_system.h"
#include "game/economy/currency_mgr.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/model_hooks.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "game/scene/light_mgr.h"
#include "game/scene/show_table.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

constexpr const char* kDialog = "DialogWindow";

void AdvanceGuide() {
  BattleMgr& b = BattleMgr::Instance();
  b.SetGuideIndex(b.GuideIndex() + 1);
}

int OpenCountWithoutDialog() { return WindowMgr::Instance().GetOpenCountWithoutDialog(); }
int OpenCount() { return static_cast<int>(WindowMgr::Instance().openList().size()); }

void SetColliders(engine::GameObject& o, bool enabled) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->set_enabled(enabled);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

engine::Camera* CameraMgr::ChildCamera(const engine::Transform& rig, const char* name) {
  engine::Transform* t = rig.find(name);
  engine::Camera* c = t ? t->game_object().get_component<engine::Camera>() : nullptr;
  if (c == nullptr)
    engine::Log::error(std::string("CameraMgr: no camera \"") + name + "\" under the main camera");
  return c;
}

float CameraMgr::ScreenW() { return static_cast<float>(std::max(1, engine::Input::screen_width())); }
float CameraMgr::ScreenH() { return static_cast<float>(std::max(1, engine::Input::screen_height())); }

void CameraMgr::Init() {
  engine::Camera* main = engine::Camera::main();
  if (main == nullptr) {
    // The rig is a scene of its own: it exists before the world is built, and its poses are
    // world values that must not turn with the world.
    if (auto tpl = LocalAssetMgr::Instance().Load_Template(RIG_TEMPLATE)) engine::instantiate(*tpl);
    main = engine::Camera::main();
  }
  if (main == nullptr) {
    engine::Log::error("CameraMgr: no main camera; the world is not drawn and takes no taps");
  } else {
    m_camera_ = main;
    const engine::Transform& rigT = main->transform();
    m_wareHouseCamera_ = ChildCamera(rigT, "Camera");
    m_fxCamera_ = ChildCamera(rigT, "FXCamera");
    m_mainGuideCamera_ = ChildCamera(rigT, "MainGuideCamera");
    m_repairCamera_ = ChildCamera(rigT, "RepairCamera");

    const float w = ScreenW();
    const float h = ScreenH();
    fieldView_ = main->field_of_view;
    const float r = w / h;
    float size = 3.6f;
    float fov = 70.f;
    if (static_cast<double>(r) > 0.7) {
      size = 2.5f;
    } else if (r > 0.5f) {
      size = 3.f;
      fov = fieldView_;
    }
    main->orthographic_size = size;
    if (auto* g = m_mainGuideCamera_.get()) g->orthographic_size = size;
    if (auto* c = m_wareHouseCamera_.get()) c->field_of_view = fov;
    if (auto* c = m_fxCamera_.get()) c->field_of_view = fov;

    defaultPos_ = rigT.position();
    defaultY_ = defaultPos_.y;
    defaultEuler_ = rigT.euler_angles();
    defaultSize_ = size;
    targetPos_ = defaultPos_;
    SetMainCameras(true);
    SetWareHouseCameras(false);
    SetRepairCamera(false);
    initialised_ = true;
  }
  screenScale_ = 750.f / ScreenW();
  guideLock = BattleMgr::Instance().GuideIndex() < BattleMgr::MAX_GUIDE_INDEX;

  ModelHooks& hooks = GetModelHooks();
  hooks.set_camera_guide_lock = [](bool locked) {
    if (CameraMgr::HasInstance()) CameraMgr::Instance().guideLock = locked;
  };
  hooks.set_camera_input = [](bool enabled) {
    if (CameraMgr::HasInstance()) CameraMgr::Instance().SetCtrl(enabled);
  };

  if (!registered_) {
    Send::RegisterMsg(SendType::ChangeCameraMode, BroadcastCallBack::Bind<&CameraMgr::ChangeMode>(this));
    Send::RegisterMsg(SendType::FinishSetPiece, BroadcastCallBack::Bind<&CameraMgr::FinishSetPiece>(this));
    Send::RegisterMsg(SendType::UnlockRefreshArea,
                      BroadcastCallBack::Bind<&CameraMgr::SetCameraToRoom>(this));
    Send::RegisterMsg(SendType::SetCameraToSell, BroadcastCallBack::Bind<&CameraMgr::SetCameraToSell>(this));
    Send::RegisterMsg(SendType::SetCameraToCar, BroadcastCallBack::Bind<&CameraMgr::SetCameraToCar>(this));
    Send::RegisterMsg(SendType::SetRepairPiece, BroadcastCallBack::Bind<&CameraMgr::SetRepairPiece>(this));
    registered_ = true;
  }
}

void CameraMgr::Clear() {
  if (!registered_) return;
  Send::UnregisterMsg(SendType::ChangeCameraMode, BroadcastCallBack::Bind<&CameraMgr::ChangeMode>(this));
  Send::UnregisterMsg(SendType::FinishSetPiece, BroadcastCallBack::Bind<&CameraMgr::FinishSetPiece>(this));
  Send::UnregisterMsg(SendType::UnlockRefreshArea,
                      BroadcastCallBack::Bind<&CameraMgr::SetCameraToRoom>(this));
  Send::UnregisterMsg(SendType::SetCameraToSell, BroadcastCallBack::Bind<&CameraMgr::SetCameraToSell>(this));
  Send::UnregisterMsg(SendType::SetCameraToCar, BroadcastCallBack::Bind<&CameraMgr::SetCameraToCar>(this));
  Send::UnregisterMsg(SendType::SetRepairPiece, BroadcastCallBack::Bind<&CameraMgr::SetRepairPiece>(this));
  registered_ = false;
}

engine::Transform* CameraMgr::rig() const {
  engine::Camera* c = m_camera_.get();
  return c ? &c->transform() : nullptr;
}

void CameraMgr::SetCameraPos() {
  engine::Transform* r = rig();
  if (r == nullptr) return;
  WorldViewMgr& world = WorldViewMgr::Instance();
  const engine::Vec3 up(0.f, defaultY_, 0.f);
  bool placed = true;
  engine::Vec3 at(0.f);
  switch (BattleMgr::Instance().GuideIndex()) {
    case 6:
      if (auto* t = world.GetMainRoom())
        at = t->position() + showRoomOffsetWithoutUI + up;
      else
        placed = false;
      break;
    case 8:
      at = world.GetRoomPos(0) + showRoomOffsetWithoutUI + up;
      break;
    case 12:
      if (auto* t = world.GetLinePoint())
        at = t->position() + showRoomOffsetWithoutUI + up;
      else
        placed = false;
      break;
    case 14:
      placed = false;
      if (SundriesMgr::Instance().CheckNotZero())
        if (auto* t = world.GetSellRoom()) {
          at = t->position() + showRoomOffsetWithUI + up;
          placed = true;
        }
      break;
    default:
      placed = false;
      break;
  }
  if (!placed) return;
  r->set_position(at);
  // The follow would glide the rig back to the default pose once panning is allowed.
  targetPos_ = at;
}

// ---- per frame ----------------------------------------------------------------------------------

void CameraMgr::Tick(float dt) {
  UpdateHit();
  UpdateCamera(dt);
  UpdateBtnGO();
}

void CameraMgr::UpdateHit() {
  const BattleState state = BattleMgr::Instance().State();
  if (engine::Input::pointer_down()) {
    downPos_ = engine::Input::pointer_position();
    // A press that a button or window took is not a tap on the world behind it.
    const bool onUi = engine::UiEventSystem::instance().pressed_on_ui();
    engine::Camera* cam = nullptr;
    if (state == BattleState::Search && !onUi && canSearchHit && OpenCountWithoutDialog() <= 2)
      cam = m_wareHouseCamera_.get();
    else if (state == BattleState::Show && !onUi && OpenCountWithoutDialog() <= 1)
      cam = m_camera_.get();
    if (cam != nullptr) {
      const engine::Ray ray = cam->screen_point_to_ray(downPos_, ScreenW(), ScreenH());
      if (auto hit = engine::Physics::raycast(ray, engine::Physics::kInfinity, engine::Layers::kAll)) {
        if (state == BattleState::Search)
          CheckWareHouseHit(hit->object);
        else
          CheckShowHit(hit->object);
      }
    }
  }
  if (state == BattleState::Repair) UpdateRepairDrag();
}

void CameraMgr::UpdateRepairDrag() {
  if (engine::Input::pointer_held() && !engine::Input::pointer_up()) {
    engine::GameObject* piece = repairTarget_.get();
    if (piece == nullptr) return;
    inputPos_ = engine::Input::pointer_position();
    engine::Vec3 p = piece->transform().position();
    p.x += (inputPos_.x - downPos_.x) / ScreenW() * 0.35f;
    // Pixels count down from the top: a finger moving up pushes the piece away (+z).
    p.z -= (inputPos_.y - downPos_.y) / ScreenH() * 0.8f;
    p.x = std::clamp(p.x, REPAIR_LOWEST_X, REPAIR_HIGHEST_X);
    p.z = std::clamp(p.z, REPAIR_LOWEST_Z, REPAIR_HIGHEST_Z);
    piece->transform().set_position(p);
    downPos_ = inputPos_;
    WorldViewMgr::Instance().CheckDis(piece);
  }
  if (engine::Input::pointer_up()) {
    downPos_ = engine::Vec2(0.f);
    inputPos_ = engine::Vec2(0.f);
    if (repairTarget_.get() != nullptr) {
      repairTarget_ = engine::ObjectRef();
      Send::SendMsg(SendType::UsePiece, {false});
    }
  }
}

void CameraMgr::UpdateCamera(float dt) {
  engine::Camera* cam = m_camera_.get();
  if (cam == nullptr || !cam->enabled() || OpenCount() > 1 || !canCtrl_ || guideLock) return;
  engine::Transform& r = cam->transform();
  const BattleState state = BattleMgr::Instance().State();
  if (engine::Input::pointer_down()) {
    lastPos_ = targetPos_;
    downPos_ = engine::Input::pointer_position();
  }
  if (engine::Input::pointer_held() && (state == BattleState::Show || state == BattleState::Map)) {
    inputPos_ = engine::Input::pointer_position();
    // Pixels count down from the top, so a finger moving up gives a negative dz: the rig
    // backs off and the world follows the finger.
    const float dz = (inputPos_.y - downPos_.y) / ScreenH() * 5.f;
    const float dx = -(inputPos_.x - downPos_.x) / ScreenW() * 5.f;
    if (state == BattleState::Map) {
      targetPos_.z = std::clamp(lastPos_.z + dz, MAP_LOWEST_Z, MAP_HIGHEST_Z);
      targetPos_.x = std::clamp(lastPos_.x + dx, MAP_LOWEST_X, MAP_HIGHEST_X);
    } else {
      targetPos_.z = std::clamp(lastPos_.z + dz, SHOW_LOWEST_Z, SHOW_HIGHEST_Z);
      targetPos_.x = std::clamp(lastPos_.x + dx, SHOW_LOWEST_X, SHOW_HIGHEST_X);
    }
  }
  r.set_position(engine::smooth_damp(r.position(), targetPos_, velocity_, smoothTime_, dt));
}

void CameraMgr::UpdateBtnGO() {
  engine::Transform* r = rig();
  if (r == nullptr || BattleMgr::Instance().State() != BattleState::Show || !canShowBtnCar) return;
  const engine::Vec3 p = r->position();
  const bool wanted = (p.x > 0.16f || p.z > -1.5f) && OpenCount() <= 1;
  if (wanted && isCarIn_) {
    isCarIn_ = false;
    Send::SendMsg(SendType::EnableBtnCar, {true});
  } else if (!wanted && !isCarIn_) {
    isCarIn_ = true;
    Send::SendMsg(SendType::EnableBtnCar, {false});
  }
}

// ---- mode change --------------------------------------------------------------------------------

void CameraMgr::SetMainCameras(bool on) {
  if (auto* c = m_camera_.get()) c->set_enabled(on);
  if (auto* c = m_mainGuideCamera_.get()) c->set_enabled(on);
}
void CameraMgr::SetWareHouseCameras(bool on) {
  if (auto* c = m_wareHouseCamera_.get()) c->set_enabled(on);
  if (auto* c = m_fxCamera_.get()) c->set_enabled(on);
}
void CameraMgr::SetRepairCamera(bool on) {
  if (auto* c = m_repairCamera_.get()) c->set_enabled(on);
}
void CameraMgr::SyncGuideSizes(bool withRepair) {
  engine::Camera* main = m_camera_.get();
  if (main == nullptr) return;
  if (auto* g = m_mainGuideCamera_.get()) g->orthographic_size = main->orthographic_size;
  if (withRepair)
    if (auto* c = m_repairCamera_.get()) c->orthographic_size = main->orthographic_size;
}

void CameraMgr::TakePointPose(const engine::Transform* point) {
  engine::Camera* main = m_camera_.get();
  if (main == nullptr) return;
  if (point == nullptr) {
    engine::Log::error("CameraMgr: the mode has no camera point");
    return;
  }
  engine::Transform& r = main->transform();
  r.set_position(point->position());
  r.set_euler_angles(point->euler_angles());
  if (auto* pc = point->game_object().get_component<engine::Camera>())
    main->orthographic_size = pc->orthographic_size;
  else
    engine::Log::warning("CameraMgr: camera point " + point->game_object().name() + " carries no camera");
}

void CameraMgr::ChangeMode() {
  engine::Camera* main = m_camera_.get();
  if (main == nullptr) {
    Send::SendMsg(SendType::CloseBlack, {false});
    return;
  }
  engine::Transform& r = main->transform();
  BattleMgr& battle = BattleMgr::Instance();
  WorldViewMgr& world = WorldViewMgr::Instance();
  const BattleState state = battle.State();
  bool flying = false;
  auto light = [](bool search) {
    if (LightMgr::HasInstance()) LightMgr::Instance().ChangeLightEluer(search);
  };
  switch (state) {
    case BattleState::Show: {
      light(false);
      r.set_position(defaultPos_);
      r.set_euler_angles(defaultEuler_);
      main->orthographic_size = defaultSize_;
      SetMainCameras(true);
      SetWareHouseCameras(false);
      SetRepairCamera(false);
      SyncGuideSizes(false);
      if (battle.GuideIndex() == 6)
        if (auto* t = world.GetMainRoom()) {
          FlyTo(t->position(), showRoomOffsetWithUI, 0.25f, nullptr);
          flying = true;
        }
      if (battle.CanGuideShop() && battle.GuideIndex() == 14) {
        canCtrl_ = false;
        if (auto* t = world.GetSellRoom()) {
          FlyTo(t->position(), showRoomOffsetWithUI, 0.5f, nullptr);
          flying = true;
        }
      }
      if (battle.lastState() == BattleState::Sell) {
        if (auto* t = world.GetSellRoom())
          r.set_position(t->position() + showRoomOffsetWithUI + engine::Vec3(0.f, defaultY_, 0.f));
        canCtrl_ = true;
      }
      canShowBtnCar = true;
      WorldMgr::Instance().CheckRate();
      break;
    }
    case BattleState::Map:
      TakePointPose(world.GetCameraPoint());
      SetMainCameras(true);
      SetWareHouseCameras(false);
      SetRepairCamera(false);
      SyncGuideSizes(false);
      break;
    case BattleState::Search: {
      light(true);
      TakePointPose(world.GetCameraPoint());
      SetMainCameras(false);
      SetWareHouseCameras(true);
      SetRepairCamera(false);
      if (engine::Transform* p2 = world.GetWareHouseCameraPoint2()) {
        engine::rotate(r, p2->euler_angles(), 1.f, engine::RotateMode::Shortest)
            .set_ease(engine::Ease::InQuad);
        engine::move(r, p2->position(), 1.f).set_ease(engine::Ease::InQuad).on_complete([] {
          if (BattleMgr::Instance().GuideIndex() == 2) Send::SendMsg(SendType::SetGuide, {true});
          WorldMgr::Instance().CanOpenDoor();
        });
      } else {
        engine::Log::error("CameraMgr: the warehouse has no CameraPoint2");
        WorldMgr::Instance().CanOpenDoor();
      }
      break;
    }
    case BattleState::Repair:
      TakePointPose(world.GetCameraPoint());
      SetMainCameras(true);
      SetWareHouseCameras(false);
      SetRepairCamera(true);
      SyncGuideSizes(true);
      WindowMgr::Instance().OpenWindow("RepairWindow");
      Send::SendMsg(SendType::SetRepair, {offsetInfo_});
      if (battle.GuideIndex() == 4) {
        AdvanceGuide();
        world.DisableGuide();
        Send::SendMsg(SendType::SetGuide, {true});
        WindowMgr::Instance().CloseWindow(kDialog);
      }
      break;
    case BattleState::Sell:
      TakePointPose(world.GetCameraPoint());
      SetMainCameras(true);
      SetWareHouseCameras(false);
      SyncGuideSizes(false);
      WindowMgr::Instance().OpenWindow("SellWindow");
      if (battle.GuideIndex() == 15) {
        AdvanceGuide();
        WindowMgr::Instance().OpenWindow(kDialog);
        Send::SendMsg(SendType::SetDesc, {13});
      }
      break;
  }
  // A fly-to started above keeps its own target; otherwise the follow holds the new pose.
  if (!flying) targetPos_ = r.position();
  velocity_ = engine::Vec3(0.f);
  downPos_ = engine::Vec2(0.f);
  lastPos_ = engine::Vec3(0.f);
  Send::SendMsg(SendType::CloseBlack, {false});
}

// ---- fly-tos ------------------------------------------------------------------------------------

void CameraMgr::FlyTo(const engine::Vec3& point, const engine::Vec3& offset, float duration,
                      void (*done)(CameraMgr&)) {
  engine::Transform* r = rig();
  if (r == nullptr) return;
  targetPos_ = point + offset + engine::Vec3(0.f, defaultY_, 0.f);
  velocity_ = engine::Vec3(0.f);  // the follow resumes from rest where the flight ends
  engine::Tween t = engine::move(*r, targetPos_, duration).set_ease(engine::Ease::Linear);
  if (done != nullptr) t.on_complete([this, done] { done(*this); });
}

void CameraMgr::SetCameraToRoom(Payload objs) {
  const int index = PayloadGet<int>(objs, 0);
  canCtrl_ = false;
  pendingAreaId_ = index;
  FlyTo(WorldViewMgr::Instance().GetRoomPos(index), showRoomOffsetWithoutUI, 0.25f, [](CameraMgr& self) {
    Send::SendMsg(SendType::UnlockRoom, {self.pendingAreaId_});
    self.canCtrl_ = true;
  });
}

void CameraMgr::SetCameraToSell() {
  engine::Transform* t = WorldViewMgr::Instance().GetSellRoom();
  if (t == nullptr) return;
  canCtrl_ = false;
  FlyTo(t->position(), showRoomOffsetWithUI, 0.5f, nullptr);
}

void CameraMgr::SetCameraToCar() {
  engine::Transform* t = WorldViewMgr::Instance().GetCarPoint();
  if (t == nullptr) return;
  canCtrl_ = false;
  FlyTo(t->position(), showRoomOffsetWithoutUI, 0.5f, [](CameraMgr& self) {
    WorldViewMgr::Instance().GOToMap();
    self.canCtrl_ = true;
  });
}

void CameraMgr::FinishSetPiece() { repairTarget_ = engine::ObjectRef(); }

void CameraMgr::SetRepairPiece(Payload objs) { repairTarget_ = PayloadGet<engine::GameObject*>(objs, 0); }

// ---- hit tests ----------------------------------------------------------------------------------

void CameraMgr::CheckShowHit(engine::GameObject* hit) {
  if (hit == nullptr) return;
  BattleMgr& battle = BattleMgr::Instance();
  WorldViewMgr& world = WorldViewMgr::Instance();
  WindowMgr& windows = WindowMgr::Instance();
  const std::string& tag = hit->tag();
  if (tag == "ShowTable") {
    ShowTable* table = hit->get_component_in_parent<ShowTable>();
    if (table == nullptr || table->GetInfo() == nullptr) {
      engine::Log::error("CameraMgr: repair table " + hit->name() + " holds no item");
      return;
    }
    offsetInfo_ = table->GetInfo();
    battle.SwitchState(BattleState::Repair);
  } else if (tag == "MainRoom") {
    if (battle.GuideIndex() == 6) {
      AdvanceGuide();
      world.DisableGuide();
    }
    canCtrl_ = false;
    FlyTo(hit->transform().position(), showRoomOffsetWithUI, 0.25f, [](CameraMgr& self) {
      self.canCtrl_ = true;
      WindowMgr::Instance().OpenWindow("ShowMainWindow");
    });
  } else if (tag == "Room") {
    if (OpenCountWithoutDialog() > 1) return;
    engine::Transform* room = hit->transform().parent();
    const int sibling = room ? room->sibling_index() : 0;
    if (battle.GuideIndex() == 8) {
      AdvanceGuide();
      world.DisableGuide();
      if (battle.FirstMix() && ItemMgr::Instance().CheckSame(sibling + 1))
        Send::SendMsg(SendType::SetDesc, {6});
      else
        windows.CloseWindow(kDialog);
    }
    canCtrl_ = false;
    pendingAreaId_ = sibling + 101;
    FlyTo(hit->transform().position(), showRoomOffsetWithUI, 0.25f, [](CameraMgr& self) {
      self.canCtrl_ = true;
      WindowMgr::Instance().OpenWindow("ShowRoomWindow");
      Send::SendMsg(SendType::SetShowRoom, {self.pendingAreaId_});
    });
  } else if (tag == "SellRoom") {
    battle.SwitchState(BattleState::Sell);
    if (battle.GuideIndex() == 14) {
      AdvanceGuide();
      windows.CloseWindow(kDialog);
    }
  } else if (tag == "Line") {
    if (battle.GuideIndex() == 12) {
      AdvanceGuide();
      world.DisableGuide();
      windows.CloseWindow(kDialog);
    }
    windows.OpenWindow("LineWindow");
  }
}

int CameraMgr::FreePickup(const engine::GameObject& o) {
  int free = -1;
  for (int i = 0; i < kPickups; ++i) {
    Pickup& p = pickups_[i];
    if (p.busy && p.object.get() == nullptr) p.busy = false;  // its object is gone
    if (p.busy && p.object.get() == &o) return -2;            // already on its way
    if (!p.busy && free < 0) free = i;
  }
  if (free < 0) engine::Log::warning("CameraMgr: too many pick-ups at once; tap ignored");
  return free;
}

void CameraMgr::CheckWareHouseHit(engine::GameObject* hit) {
  if (hit == nullptr) return;
  const std::string& tag = hit->tag();
  if (tag == "ItemPiece") {
    engine::Transform* fly = WorldViewMgr::Instance().GetFlyPoint();
    if (fly == nullptr) {
      engine::Log::error("CameraMgr: the warehouse has no FlyPoint");
      return;
    }
    const int slot = FreePickup(*hit);
    if (slot < 0) return;
    pickups_[slot] = Pickup{hit->ref(), hit->transform().position(), true};
    engine::move(hit->transform(), fly->position(), 0.25f)
        .set_ease(engine::Ease::Linear)
        .on_complete([this, slot] { FinishPiece(slot); });
  } else if (tag == "Money" || tag == "Sundries") {
    const int slot = FreePickup(*hit);
    if (slot < 0) return;
    const bool money = tag == "Money";
    engine::Transform& t = hit->transform();
    pickups_[slot] = Pickup{hit->ref(), t.local_scale(), true};
    SetColliders(*hit, false);
    engine::TweenManager& m = engine::TweenManager::global();
    m.sequence()
        .append(engine::scale(t, t.local_scale() * 1.2f, 0.1f).set_ease(engine::Ease::Linear))
        .append(engine::scale(t, engine::Vec3(0.f), 0.25f).set_ease(engine::Ease::Linear))
        .append_callback([this, slot, money] { FinishScaled(slot, money); })
        .set_link(*hit);
  } else if (tag == "Box") {
    if (WorldMgr::Instance().CheckIsSearching()) return;
    engine::Transform* box = &hit->transform();
    Send::SendMsg(SendType::SetMagnifier, {box, GetWareHouseScreenPos(box->position()), true});
  }
}

void CameraMgr::FinishPiece(int slot) {
  Pickup& p = pickups_[slot];
  p.busy = false;
  engine::GameObject* o = p.object.get();
  if (o == nullptr) return;
  o->set_active(false);
  o->transform().set_position(p.value);
  if (BattleMgr::Instance().GuideIndex() == 2) {
    WorldViewMgr::Instance().NextSearchGuide();
    if (WindowMgr::Instance().IsOpen(kDialog)) WindowMgr::Instance().CloseWindow(kDialog);
  }
  Send::SendMsg(SendType::EnablePiece, {std::string_view(o->name())});
}

void CameraMgr::FinishScaled(int slot, bool money) {
  Pickup& p = pickups_[slot];
  p.busy = false;
  engine::GameObject* o = p.object.get();
  if (o == nullptr) return;
  SetColliders(*o, true);
  o->set_active(false);
  o->transform().set_local_scale(p.value);
  if (money) {
    CurrencyMgr& c = CurrencyMgr::Instance();
    c.SetGold(c.Gold() + 30.0);
    Send::SendMsg(SendType::ShowFlyCoin, {GetWareHouseScreenPos(o->transform().position()), 10});
  } else {
    Send::SendMsg(SendType::GetSundries, {true, std::string_view(o->name())});
  }
}

// ---- screen positions ---------------------------------------------------------------------------

engine::Vec3 CameraMgr::ScreenPosOf(const engine::Camera* camera, const engine::Vec3& world) const {
  if (camera == nullptr) return engine::Vec3(0.f);
  const int w = std::max(1, engine::Input::screen_width());
  const int h = std::max(1, engine::Input::screen_height());
  const engine::Vec3 s = camera->world_to_screen_point(world, static_cast<float>(w), static_cast<float>(h));
  // UI y runs up from the bottom; pixels run down from the top.
  const float up = static_cast<float>(h) - s.y;
  return engine::Vec3(screenScale_ * (s.x - static_cast<float>(w / 2)),
                      screenScale_ * (up - static_cast<float>(h / 2)), 0.f);
}

engine::Vec3 CameraMgr::GetScreenPos(const engine::Transform* target) const {
  if (target == nullptr) return engine::Vec3(0.f);
  return ScreenPosOf(m_camera_.get(), target->position());
}

engine::Vec3 CameraMgr::GetWareHouseScreenPos(const engine::Vec3& world) const {
  return ScreenPosOf(m_wareHouseCamera_.get(), world);
}

void CameraMgr::ShackCamera() {
  if (engine::Transform* r = rig()) engine::shake_position(*r, 0.25f, 0.2f, 100, 360.f, true);
}

}  // namespace curio
