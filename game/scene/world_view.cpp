/*
 * Owns the views that make up the world and switches them as the battle state changes, and also
 * drives the tutorial pointer. The constructor looks up the parts by name; a missing one leaves a
 * null member, which later code tests before use. The warehouse may instead come from a builder
 * that runs on first access through wareHouseView(). RefreshWorld applies the state and ends in
 * RefreshGuide, which places the pointer for the current step, while the tour of warehouse pieces
 * runs separately through SetGuide and NextSearchGuide.
 */
#include "game/scene/world_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/world_info.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/car_proxy.h"
#include "game/scene/map_view.h"
#include "game/scene/repair_room_view.h"
#include "game/scene/repair_table_view.h"
#include "game/scene/scene_find.h"
#include "game/scene/sell_room_view.h"
#include "game/scene/sell_view.h"
#include "game/scene/show_room_view.h"
#include "game/scene/ware_house_view.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Static, so that a getter returning a reference has a lasting empty list to refer to when there
// is no warehouse.
const std::vector<engine::Transform*>& NoPoints() {
  static const std::vector<engine::Transform*> none;
  return none;
}

}  // namespace

WorldView::WorldView(engine::GameObject& itemGO, WorldInfo& worldInfo, PartBuilder wareHouse)
    : itemGO_(&itemGO), worldInfo_(&worldInfo), buildWareHouse_(std::move(wareHouse)) {
  const engine::Transform& root = itemGO.transform();
  if (engine::GameObject* carGO = FindObjectLogged(root, "Car")) {
    car_ = carGO->get_component<CarProxy>();
    if (!car_) engine::Log::error("World: \"Car\" has no CarProxy");
  }
  guide_ = FindObjectLogged(root, "guide");
  carMovePoint_ = FindChildLogged(root, "CarMovePoint");
  mainBG_ = FindObjectLogged(root, "2");

  if (engine::GameObject* go = FindObjectLogged(root, "ShowRoom"))
    showRoomView_ = std::make_unique<ShowRoomView>(*go, &worldInfo.showRoomInfo());
  if (engine::GameObject* go = FindObjectLogged(root, "RepairRoom"))
    repairRoomView_ = std::make_unique<RepairRoomView>(*go);
  if (engine::GameObject* go = FindObjectLogged(root, "RepairView"))
    repairTableView_ = std::make_unique<RepairTableView>(*go);
  if (engine::GameObject* go = FindObjectLogged(root, "Map"))
    mapView_ = std::make_unique<MapView>(*go, worldInfo.mapInfo());
  // With a builder given, the warehouse is not looked up here; its creation waits for the first
  // wareHouseView() call.
  if (!buildWareHouse_) {
    if (engine::GameObject* go = FindObjectLogged(root, "WareHouse"))
      wareHouseView_ = std::make_unique<WareHouseView>(*go, worldInfo.wareHouseInfo());
  }
  if (engine::GameObject* go = FindObjectLogged(root, "ShopView"))
    sellView_ = std::make_unique<SellView>(*go);
  if (engine::GameObject* go = FindObjectLogged(root, "ShopRoom"))
    sellRoomView_ = std::make_unique<SellRoomView>(*go, &worldInfo.sellInfo());
  // Needs the views created above, since the pointer's target is asked of them.
  RefreshGuide();
}

// Defined here, where the includes make the view types complete, as unique_ptr needs to delete
// them.
WorldView::~WorldView() = default;

WareHouseView* WorldView::wareHouseView() const {
  if (buildWareHouse_) {
    // The builder is taken out of the member before it runs. A call that comes back here during
    // the build then gets null instead of starting a second one, and a build that returns null is
    // not tried again.
    const PartBuilder build = std::move(buildWareHouse_);
    // Cleared explicitly, because a moved-from callable is not guaranteed to test as empty.
    buildWareHouse_ = nullptr;
    if (engine::GameObject* go = build())
      wareHouseView_ = std::make_unique<WareHouseView>(*go, worldInfo_->wareHouseInfo());
  }
  return wareHouseView_.get();
}

bool WorldView::FinishBuild() const {
  (void)wareHouseView();
  return built();
}

void WorldView::RefreshWorld() {
  auto show = [](engine::GameObject* go, bool on) {
    if (go) go->set_active(on);
  };
  // Show switches off the four other views; the remaining states change just a part of the scene
  // and leave the rest as the previous state had it.
  switch (BattleMgr::Instance().State()) {
    case BattleState::Show:
      if (mapView_) mapView_->SetEnable(false);
      // Not built yet is hidden already.
      if (wareHouseView_) wareHouseView_->SetEnable(false);
      if (repairTableView_) repairTableView_->SetEnable(false);
      if (sellView_) sellView_->SetEnable(false);
      if (repairRoomView_) repairRoomView_->SetEnable(true);
      if (sellRoomView_) sellRoomView_->SetEnable(true);
      show(mainBG_.get(), true);
      break;
    case BattleState::Map:
      if (mapView_) mapView_->SetEnable(true);
      show(mainBG_.get(), false);
      if (repairRoomView_) repairRoomView_->SetEnable(false);
      if (sellRoomView_) sellRoomView_->SetEnable(false);
      break;
    // The main background and the two rooms are not touched here: coming from Map, they are hidden
    // already.
    case BattleState::Search:
      if (mapView_) mapView_->SetEnable(false);
      // Goes through the accessor, so entering the search builds the warehouse if that has not
      // happened yet.
      if (WareHouseView* w = wareHouseView()) w->SetEnable(true);
      break;
    case BattleState::Repair:
      if (repairTableView_) repairTableView_->SetEnable(true);
      show(mainBG_.get(), false);
      if (repairRoomView_) repairRoomView_->SetEnable(false);
      if (sellRoomView_) sellRoomView_->SetEnable(false);
      break;
    case BattleState::Sell:
      if (sellView_) sellView_->SetEnable(true);
      show(mainBG_.get(), false);
      if (repairRoomView_) repairRoomView_->SetEnable(false);
      if (sellRoomView_) sellRoomView_->SetEnable(false);
      break;
  }
  RefreshGuide();
}

void WorldView::RefreshGuide() {
  SetGuideVisible(true);
  // The pointer and its dialog are the current step's row; a tour target is placed by the
  // tour when the warehouse opens, and a row whose condition fails shows nothing.
  const GuideStepRow& row = BattleMgr::Instance().GuideRowNow();
  // Warehouse pieces are ruled out before PointerTarget is called, which would build the warehouse
  // just to look for them.
  if (row.pointer == GuideTarget::None || row.pointer == GuideTarget::WarehousePieces ||
      !GuideConditionHolds(row.pointerWhen)) {
    SetGuideVisible(false);
  } else {
    PlaceGuide(PointerTarget(row.pointer));
    if (row.dialog != kNoDialog) ShowDialog(row.dialog);
  }
  if (engine::GameObject* g = guide_.get()) {
    // Follows PlaceGuide, whose set_position would overwrite the shift in z.
    engine::Vec3 p = g->transform().local_position();
    p.z += guideZ;
    g->transform().set_local_position(p);
  }
}

// Shows the sell room's pointer and dialog whatever the current step is, without testing the row's
// condition.
void WorldView::SetGuideToSell() {
  SetGuideVisible(true);
  PlaceGuide(PointerTarget(GuideTarget::SellRoom));
  ShowDialog(GuideRow(GuideStep::SellRoom).dialog);
}

// Null means that the view is missing or has no such point; PlaceGuide then logs it and hides the
// pointer.
engine::Transform* WorldView::PointerTarget(GuideTarget target) const {
  switch (target) {
    case GuideTarget::None:
      return nullptr;
    case GuideTarget::CarButton:
      return car_ ? car_->GetCarGOPos() : nullptr;
    case GuideTarget::FirstSquare:
      return mapView_ ? mapView_->GetFirstPoint() : nullptr;
    // This case can trigger the deferred warehouse build. It gives the first piece of the lay-out,
    // whether or not that piece has been picked.
    case GuideTarget::WarehousePieces: {
      const std::vector<engine::Transform*>& tour = GetFirstPiecePoint();
      return tour.empty() ? nullptr : tour.front();
    }
    case GuideTarget::RepairTable:
      return repairRoomView_ ? repairRoomView_->GetFirstTable() : nullptr;
    case GuideTarget::MainHall:
      return GetMainRoom();
    case GuideTarget::FirstRoom:
      return showRoomView_ ? showRoomView_->GetFirstRoom() : nullptr;
    case GuideTarget::TicketLine:
      return GetLinePoint();
    case GuideTarget::SellRoom:
      return sellRoomView_ ? sellRoomView_->GetGuidePoint() : nullptr;
  }
  // Reached when the value matches none of the cases.
  return nullptr;
}

engine::Transform* WorldView::CameraTarget(GuideTarget target) const {
  // The camera frames the whole sell room; the pointer hangs over its door.
  if (target == GuideTarget::SellRoom) return GetSellRoom();
  return PointerTarget(target);
}

void WorldView::SetGuide(const std::vector<engine::Transform*>& targetList) {
  engine::GameObject* g = guide_.get();
  if (g == nullptr) return;
  if (targetList.empty()) {
    engine::Log::warning("guide: piece tour without pieces");
    SetGuideVisible(false);
    return;
  }
  // Each door opening is a new lay-out: a second visit at this step tours its own pieces.
  guidePointList_ = targetList;
  // The tour sets the pointer's scale once, since moving from piece to piece changes position
  // alone; PlaceGuide puts the usual scale back.
  g->transform().set_local_scale(engine::Vec3(GUIDE_SEARCH_SCALE));
  ShowDialog(GuideRow(GuideStep::PickPieces).dialog);
  if (!PointAtRemainingPiece()) SetGuideVisible(false);
}

// The active test covers the parents too, so a piece under a hidden warehouse does not count as
// remaining. CameraMgr is asked last, and not at all when it has no instance.
bool WorldView::PieceRemains(const engine::Transform* piece) {
  if (piece == nullptr) return false;
  const engine::GameObject& o = piece->game_object();
  // Picked pieces hide once they have flown off; one still flying is as good as gone.
  return o.active_in_hierarchy() && !(CameraMgr::HasInstance() && CameraMgr::Instance().IsPickingUp(o));
}

// Searches from the front each time, because pieces can be picked in any order. With pieces 0, 1
// and 2, picking 1 first leaves the pointer on 0, picking 0 then moves it to 2, and picking 2
// returns false with guideIndex_ at -1.
bool WorldView::PointAtRemainingPiece() {
  engine::GameObject* g = guide_.get();
  guideIndex_ = -1;
  if (g == nullptr) return false;
  for (std::size_t i = 0; i < guidePointList_.size(); ++i) {
    // These are plain pointers, so the pieces have to stay alive for as long as the list is in
    // use.
    engine::Transform* piece = guidePointList_[i];
    if (!PieceRemains(piece)) continue;
    guideIndex_ = static_cast<int>(i);
    SetGuideVisible(true);
    g->transform().set_position(piece->position());
    return true;
  }
  return false;
}

// Called once a picked piece has been hidden. While another piece remains the step stays the same;
// when none does, the guide advances.
void WorldView::NextSearchGuide() {
  if (PointAtRemainingPiece()) return;
  BattleMgr::Instance().AdvanceGuideFrom(GuideStep::PickPieces);
  // Comes after the advance, so the pointer ends up hidden whatever the advance did to it.
  SetGuideVisible(false);
}

void WorldView::DisableGuide() { SetGuideVisible(false); }

// Positions and scales the pointer but does not switch it on; callers make it visible first.
void WorldView::PlaceGuide(engine::Transform* target) {
  engine::GameObject* g = guide_.get();
  if (g == nullptr) return;
  if (target == nullptr) {
    engine::Log::error("guide: no target for guide index " +
                       std::to_string(BattleMgr::Instance().GuideIndex()) + " (" +
                       GuideStepName(BattleMgr::Instance().Guide()) + ")");
    g->set_active(false);
    return;
  }
  g->transform().set_position(PointerTip(*target));
  g->transform().set_local_scale(engine::Vec3(GUIDE_SCALE));
}

engine::Vec3 WorldView::PointerTip(const engine::Transform& target) {
  // A button on a world canvas: the tip rests on its top edge, clear of its label.
  if (auto* rect = target.game_object().get_component<engine::RectTransform>()) {
    // The tip is worked out in the rect's own coordinates and then turned into a world point. A
    // rect from x -50 to 50 with its top at 20 gives (0, 20 + BUTTON_GAP, 0) before the transform.
    const engine::UiRect r = rect->rect();
    return target.transform_point(engine::Vec3(r.center().x, r.max.y + BUTTON_GAP, 0.f));
  }
  return target.position();
}

void WorldView::ShowDialog(int text) {
  // The window is opened before the text is sent, so that it is there to receive it.
  WindowMgr::Instance().OpenWindow("DialogWindow");
  Send::SendMsg(SendType::SetDesc, {text});
}

void WorldView::SetGuideVisible(bool visible) {
  if (engine::GameObject* g = guide_.get()) g->set_active(visible);
}

// Show has no camera point of its own, so null is a normal result that callers must handle, as it
// is when a view is missing.
engine::Transform* WorldView::GetCameraPoint() const {
  switch (BattleMgr::Instance().State()) {
    case BattleState::Map:
      return mapView_ ? mapView_->GetCameraPoint() : nullptr;
    case BattleState::Search:
      return wareHouseView() ? wareHouseView()->GetCameraPoint() : nullptr;
    case BattleState::Repair:
      return repairTableView_ ? repairTableView_->GetCameraPoint() : nullptr;
    case BattleState::Sell:
      return sellView_ ? sellView_->GetCameraPoint() : nullptr;
    case BattleState::Show:
      break;
  }
  return nullptr;
}

engine::Transform* WorldView::GetRandomUnlockRoom() const {
  return showRoomView_ ? showRoomView_->GetRandomUnlockRoom() : nullptr;
}
// Without a show room the result is the zero vector, which a caller cannot tell from a room at the
// origin.
engine::Vec3 WorldView::GetRoomPos(int index) const {
  return showRoomView_ ? showRoomView_->GetRoomPos(index) : engine::Vec3(0.f);
}
engine::Transform* WorldView::GetMuseumPoint() const {
  return showRoomView_ ? showRoomView_->GetMuseumPoint() : nullptr;
}
engine::Transform* WorldView::GetLeavePoint() const {
  return showRoomView_ ? showRoomView_->GetLeavePoint() : nullptr;
}
engine::Transform* WorldView::GetMainRoom() const {
  return showRoomView_ ? showRoomView_->GetMainRoom() : nullptr;
}
engine::Transform* WorldView::GetLinePoint() const {
  return showRoomView_ ? showRoomView_->GetLinePoint() : nullptr;
}
engine::Transform* WorldView::GetSellRoom() const {
  return sellRoomView_ ? sellRoomView_->GetSellRoom() : nullptr;
}
// Like the two getters below, this can build the warehouse on first use although it is const.
engine::Transform* WorldView::GetWareHouseCameraPoint2() const {
  return wareHouseView() ? wareHouseView()->GetWareHouseCameraPoint2() : nullptr;
}
engine::Transform* WorldView::GetFlyPoint() const {
  return wareHouseView() ? wareHouseView()->GetFlyPoint() : nullptr;
}
// Refers to the warehouse's own list, which its Refresh clears and refills; copy it to keep a
// tour, as SetGuide does.
const std::vector<engine::Transform*>& WorldView::GetFirstPiecePoint() const {
  return wareHouseView() ? wareHouseView()->GetFirstPiecePoint() : NoPoints();
}
// Does nothing when the repair table is missing.
void WorldView::CheckDis(engine::GameObject* target) {
  if (repairTableView_) repairTableView_->CheckDis(target);
}
engine::Transform* WorldView::GetCarPoint() const { return car_ ? &car_->transform() : nullptr; }
void WorldView::GOToMap() {
  if (car_) car_->GOToMap();
}

}  // namespace curio
