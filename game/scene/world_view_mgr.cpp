/*
 * Owns the one WorldView and stands between it and the rest of the game. Init builds the scene
 * from the template, wraps it in the WorldView, sets the camera and only then registers kHandlers,
 * so a message finds the views in place. After that, control comes in two ways: direct calls on
 * the facade, and messages whose payload a handler unpacks into arguments for WorldView or one of
 * its part views. Both ways test worldView_ first, so a call before Init, or after one that
 * failed, does nothing or gives null, zero or an empty list. Clear ends the message path only.
 */
#include "game/scene/world_view_mgr.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/rotation.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/map_view.h"
#include "game/scene/repair_room_view.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/sell_view.h"
#include "game/scene/show_room_view.h"
#include "game/scene/ware_house_view.h"
#include "game/scene/world_view.h"

namespace curio {
namespace {

// GetFirstPiecePoint returns a reference, so its answer without a world must outlive the call; a
// static empty list does.
const std::vector<engine::Transform*>& NoPoints() {
  static const std::vector<engine::Transform*> none;
  return none;
}

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<WorldViewMgr> kHandlers[] = {
    On<&WorldViewMgr::ChangeCameraMode>(SendType::ChangeCameraMode),
    On<&WorldViewMgr::RefreshMap>(SendType::RefreshMap),
    On<&WorldViewMgr::RefreshWareHouse>(SendType::RefreshWareHouse),
    On<&WorldViewMgr::StartCount>(SendType::StartCount),
    On<&WorldViewMgr::RefreshRepair>(SendType::RefreshRepair),
    On<&WorldViewMgr::SetRepair>(SendType::SetRepair),
    On<&WorldViewMgr::UsePiece>(SendType::UsePiece),
    On<&WorldViewMgr::UnlockRoom>(SendType::UnlockRoom),
    On<&WorldViewMgr::RefreshShow>(SendType::RefreshShow),
    On<&WorldViewMgr::SelectSundries>(SendType::SelectSundries),
    On<&WorldViewMgr::OffetGoldChange>(SendType::OffetGoldChange),
    On<&WorldViewMgr::RefreshGuide>(SendType::RefreshGuide),
    On<&WorldViewMgr::CloseTableFX>(SendType::CloseTableFX),
    On<&WorldViewMgr::OpenAutoCollect>(SendType::OpenAutoCollect),
    On<&WorldViewMgr::SetCameraToSell>(SendType::SetCameraToSell),
    On<&WorldViewMgr::OpenDoor>(SendType::OpenDoor),
    On<&WorldViewMgr::SetDoorScale>(SendType::SetDoorScale),
    On<&WorldViewMgr::ClearPiece>(SendType::ClearPiece),
    On<&WorldViewMgr::RefreshRoom>(SendType::RefreshRoom),
    On<&WorldViewMgr::GoldChange>(SendType::GoldChange),
};

}  // namespace

WorldViewMgr::WorldViewMgr() = default;
// Clear runs in the destructor body, before the members are destroyed, so the handlers are
// unregistered while worldView_ still exists.
WorldViewMgr::~WorldViewMgr() { Clear(); }

// Each early return leaves worldView_ null and no handler registered, so Init can be called again
// after a failure; after a success the first test turns it away.
void WorldViewMgr::Init(bool deferHidden) {
  if (worldView_) {
    engine::Log::warning("WorldViewMgr: the world is built once");
    return;
  }
  // Tested before anything is instantiated, because the WorldView needs the model's WorldInfo by
  // reference and could not be made without it.
  if (!WorldMgr::Instance().HasWorld()) {
    engine::Log::error("WorldViewMgr: the world model is missing; the world scene is not built");
    return;
  }
  auto tpl = LocalAssetMgr::Instance().Load_Template(WORLD_TEMPLATE);
  if (!tpl) return;  // the loader has logged the missing template
  engine::Scene* scene = engine::Scene::current();
  if (scene == nullptr) {
    engine::Log::error("WorldViewMgr: no scene to build the world in");
    return;
  }
  // The warehouse is two thirds of the world and hidden outside a search: started in the
  // museum, the world's first frame goes without it, and it is built on the frames after
  // (or at once when something wants it first).
  const bool defer = deferHidden && BattleMgr::Instance().State() == BattleState::Show;
  // The deferred build leaves out the part named kWareHouse; the lambda below builds that same
  // part later under this root, so both must use the same name and template.
  engine::GameObject* go = defer ? engine::instantiate_without(*scene, *tpl, {kWareHouse})
                                 : engine::instantiate(*scene, *tpl, nullptr);
  if (go == nullptr) {
    engine::Log::error("WorldViewMgr: World/World did not build");
    return;
  }
  // The root gets its final place before the WorldView is made, because that constructor already
  // places the tutorial pointer from world positions.
  go->transform().set_position(engine::Vec3(0.f));
  go->transform().set_rotation(engine::euler_to_quat(engine::Vec3(0.f, WORLD_ROTATION_Y, 0.f)));
  // Stays empty when nothing is deferred. WorldView::built() reads an empty builder as a complete
  // world.
  WorldView::PartBuilder wareHouse;
  if (defer) {
    // This runs on a later frame, so it keeps its own copy of tpl, holds the root through an
    // ObjectRef instead of a raw pointer, and looks up the current scene afresh. With the root or
    // the scene gone it returns nullptr, which a PartBuilder may do.
    wareHouse = [tpl, root = engine::ObjectRef(go)]() -> engine::GameObject* {
      engine::GameObject* r = root.get();
      engine::Scene* s = engine::Scene::current();
      return r && s ? engine::instantiate_part(*s, *tpl, kWareHouse, r->transform()) : nullptr;
    };
  }
  worldView_ = std::make_unique<WorldView>(*go, WorldMgr::Instance().worldInfo(), std::move(wareHouse));
  // Must follow the assignment of worldView_: until then the scene points that this facade hands
  // to the camera are all null.
  CameraMgr::Instance().SetCameraPos();
  // Last, so that no message is handled while the world is half made. Clear must unregister the
  // same table with the same object.
  RegisterHandlers(kHandlers, this);
  registered_ = true;
}

void WorldViewMgr::FinishBuild() {
  // The result, true when nothing is left, is dropped here; a caller that needs it can ask
  // worldView()->built().
  if (worldView_) worldView_->FinishBuild();
}

void WorldViewMgr::Clear() {
  // Makes a second Clear, or one after a failed Init, harmless. worldView_ is kept, so the facade
  // goes on answering after the messages have stopped.
  if (!registered_) return;
  UnregisterHandlers(kHandlers, this);
  registered_ = false;
}

// ---- facade -------------------------------------------------------------------------------------

engine::Transform* WorldViewMgr::GuidePointerTarget(GuideTarget target) const {
  // Null has two meanings for the caller: there is no world, or the target's part of it is
  // missing.
  return worldView_ ? worldView_->PointerTarget(target) : nullptr;
}
engine::Transform* WorldViewMgr::GuideCameraTarget(GuideTarget target) const {
  return worldView_ ? worldView_->CameraTarget(target) : nullptr;
}

engine::Transform* WorldViewMgr::GetCameraPoint() const {
  return worldView_ ? worldView_->GetCameraPoint() : nullptr;
}
engine::Transform* WorldViewMgr::GetRandomUnlockRoom() const {
  return worldView_ ? worldView_->GetRandomUnlockRoom() : nullptr;
}
engine::Vec3 WorldViewMgr::GetRoomPos(int index) const {
  // A zero vector stands for a missing world, and a caller cannot tell it from a room that really
  // is at the origin.
  return worldView_ ? worldView_->GetRoomPos(index) : engine::Vec3(0.f);
}
engine::Transform* WorldViewMgr::GetMuseumPoint() const {
  return worldView_ ? worldView_->GetMuseumPoint() : nullptr;
}
engine::Transform* WorldViewMgr::GetLeavePoint() const {
  return worldView_ ? worldView_->GetLeavePoint() : nullptr;
}
engine::Transform* WorldViewMgr::GetMainRoom() const {
  return worldView_ ? worldView_->GetMainRoom() : nullptr;
}
engine::Transform* WorldViewMgr::GetLinePoint() const {
  return worldView_ ? worldView_->GetLinePoint() : nullptr;
}
engine::Transform* WorldViewMgr::GetSellRoom() const {
  return worldView_ ? worldView_->GetSellRoom() : nullptr;
}
engine::Transform* WorldViewMgr::GetWareHouseCameraPoint2() const {
  return worldView_ ? worldView_->GetWareHouseCameraPoint2() : nullptr;
}
engine::Transform* WorldViewMgr::GetFlyPoint() const {
  return worldView_ ? worldView_->GetFlyPoint() : nullptr;
}
const std::vector<engine::Transform*>& WorldViewMgr::GetFirstPiecePoint() const {
  // Both branches are lvalues of the same type, so no list is copied. Writing {} for the empty
  // case would return a reference to a dead temporary.
  return worldView_ ? worldView_->GetFirstPiecePoint() : NoPoints();
}
void WorldViewMgr::CheckDis(engine::GameObject* target) {
  if (worldView_) worldView_->CheckDis(target);
}
engine::Transform* WorldViewMgr::GetCarPoint() const {
  return worldView_ ? worldView_->GetCarPoint() : nullptr;
}
engine::Transform* WorldViewMgr::GetCarMovePoint() const {
  return worldView_ ? worldView_->GetCarMovePoint() : nullptr;
}
void WorldViewMgr::GOToMap() {
  if (worldView_) worldView_->GOToMap();
}
// Reached by direct call only: SendType::SetGuide has no entry in kHandlers, and the RefreshGuide
// message goes to a different WorldView method.
void WorldViewMgr::SetGuide(const std::vector<engine::Transform*>& targetList) {
  if (worldView_) worldView_->SetGuide(targetList);
}
void WorldViewMgr::NextSearchGuide() {
  if (worldView_) worldView_->NextSearchGuide();
}
void WorldViewMgr::DisableGuide() {
  if (worldView_) worldView_->DisableGuide();
}

// ---- handlers -----------------------------------------------------------------------------------

void WorldViewMgr::ChangeCameraMode() {
  // RefreshWorld ends with RefreshGuide, so a change of mode also places the tutorial pointer
  // anew.
  if (worldView_) worldView_->RefreshWorld();
}
void WorldViewMgr::RefreshMap() {
  if (worldView_ && worldView_->mapView()) worldView_->mapView()->Refresh();
}
void WorldViewMgr::RefreshWareHouse() {
  // wareHouseView() is more than a getter: if the warehouse was deferred, the first call builds it
  // on the spot. The same holds for StartCount, OpenDoor and SetDoorScale, so any of these
  // messages can bring the build forward.
  if (worldView_ && worldView_->wareHouseView()) worldView_->wareHouseView()->Refresh();
}
void WorldViewMgr::StartCount(Payload objs) {
  if (!worldView_ || !worldView_->wareHouseView()) return;
  // Entry 1 of the payload, the Vec3, is not needed for the smoke; the flag is entry 2.
  worldView_->wareHouseView()->SetSmoke(PayloadGet<engine::Transform*>(objs, 0), PayloadGet<bool>(objs, 2));
}
void WorldViewMgr::RefreshRepair() {
  if (worldView_ && worldView_->repairRoomView()) worldView_->repairRoomView()->RefreshShowTable();
}
void WorldViewMgr::SetRepair(Payload objs) {
  if (worldView_ && worldView_->repairTableView())
    worldView_->repairTableView()->SetRepair(PayloadGet<ItemInfo*>(objs, 0));
}
void WorldViewMgr::UsePiece(Payload objs) {
  if (!worldView_ || !worldView_->repairTableView()) return;
  // The flag is read first because it decides whether entries 1 and 2 may be read at all. [true,
  // info, 2] becomes UsePiece(true, info, 2), while [false] becomes UsePiece(false, nullptr, -1).
  const bool enable = PayloadGet<bool>(objs, 0);
  // [false] alone ends the drag; the kind and slot come only with [true].
  ItemInfo* info = enable ? PayloadGet<ItemInfo*>(objs, 1) : nullptr;
  const int slot = enable ? PayloadGet<int>(objs, 2) : -1;
  worldView_->repairTableView()->UsePiece(enable, info, slot);
}
void WorldViewMgr::UnlockRoom(Payload objs) {
  if (worldView_ && worldView_->showRoomView()) worldView_->showRoomView()->Unlock(PayloadGet<int>(objs, 0));
}
void WorldViewMgr::RefreshShow(Payload objs) {
  if (worldView_ && worldView_->showRoomView())
    worldView_->showRoomView()->RefreshShow(PayloadGet<ItemInfo*>(objs, 0), PayloadGet<bool>(objs, 1));
}
void WorldViewMgr::SelectSundries(Payload objs) {
  // Unlike UsePiece, the item is read by payload size and not by the flag, so [false, item] still
  // passes the item on, and [false] alone passes nullptr.
  if (!worldView_ || !worldView_->sellView()) return;
  const bool enable = PayloadGet<bool>(objs, 0);
  // [false] may come without the item.
  SundriesItem* item = objs.size() > 1 ? PayloadGet<SundriesItem*>(objs, 1) : nullptr;
  worldView_->sellView()->SelectSundries(enable, item);
}
void WorldViewMgr::OffetGoldChange() {
  if (worldView_ && worldView_->showRoomView()) worldView_->showRoomView()->RefreshOffsetView();
}
void WorldViewMgr::RefreshGuide() {
  if (worldView_) worldView_->RefreshGuide();
}
void WorldViewMgr::CloseTableFX(Payload objs) {
  if (worldView_ && worldView_->repairRoomView())
    worldView_->repairRoomView()->CloseTableFX(PayloadGet<ItemInfo*>(objs, 0));
}
void WorldViewMgr::OpenAutoCollect() {
  if (worldView_ && worldView_->showRoomView()) worldView_->showRoomView()->OpenAutoCollect();
}
void WorldViewMgr::SetCameraToSell() {
  // Leads to the tutorial pointer's SetGuideToSell; despite the message's name, no camera call is
  // made here.
  if (worldView_) worldView_->SetGuideToSell();
}
void WorldViewMgr::OpenDoor() {
  if (worldView_ && worldView_->wareHouseView()) worldView_->wareHouseView()->OpenDoor();
}
void WorldViewMgr::SetDoorScale(Payload objs) {
  if (worldView_ && worldView_->wareHouseView())
    worldView_->wareHouseView()->SetDoorScale(PayloadGet<float>(objs, 0));
}
void WorldViewMgr::ClearPiece() {
  if (worldView_ && worldView_->repairTableView()) worldView_->repairTableView()->ClearPiece();
}
void WorldViewMgr::RefreshRoom() {
  if (worldView_ && worldView_->showRoomView()) worldView_->showRoomView()->RefreshRoom();
}
void WorldViewMgr::GoldChange(Payload objs) {
  (void)objs;
  // The amounts in the payload are ignored: a change of gold runs the same RefreshRoom as the
  // message of that name.
  if (worldView_ && worldView_->showRoomView()) worldView_->showRoomView()->RefreshRoom();
}

}  // namespace curio
