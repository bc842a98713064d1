// The built world: one view per part of the world scene, the mode's visibility table, the
// tutorial's world pointer and its piece tour.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "game/model/battle_state.h"
#include "game/model/guide_steps.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class CarProxy;
class MapView;
class RepairRoomView;
class RepairTableView;
class SellRoomView;
class SellView;
class ShowRoomView;
class WareHouseView;
class WorldInfo;

class WorldView {
 public:
  // Added to the pointer's local z after every placement by the tutorial table.
  static constexpr float guideZ = -0.05f;
  static constexpr float GUIDE_SCALE = 0.005f;
  static constexpr float GUIDE_SEARCH_SCALE = 0.0005f;
  // Canvas units between a button's top edge and the pointer's tip.
  static constexpr float BUTTON_GAP = 20.f;

  // Builds the warehouse's part of the scene when the world was built without it (it is a
  // large part that nothing shows at the start): nullptr when it cannot.
  using PartBuilder = std::function<engine::GameObject*()>;

  // Finds "Car", "guide", "CarMovePoint" and "2" under the root, builds the part views in
  // their fixed order, then places the pointer for the current tutorial step. With a builder,
  // the warehouse and its view are built at the first use of either, or by FinishBuild.
  WorldView(engine::GameObject& itemGO, WorldInfo& worldInfo, PartBuilder wareHouse = nullptr);
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // Shows the parts of the current play mode, then RefreshGuide.
  void RefreshWorld();
  // Places (or hides) the pointer and opens the dialog as the current step's row says.
  void RefreshGuide();
  void SetGuideToSell();
  // Piece tour of the first search: each door opening at that step starts the tour of the
  // visit's own pieces, with its dialog text; the pointer stands on a piece still there.
  void SetGuide(const std::vector<engine::Transform*>& targetList);
  // After a pick: on to a piece still there; when none is left the step advances.
  void NextSearchGuide();
  // A tour piece not yet picked (shown, not on its way to the fly point).
  static bool PieceRemains(const engine::Transform* piece);
  void DisableGuide();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  WorldInfo& worldInfo() const { return *worldInfo_; }
  ShowRoomView* showRoomView() const { return showRoomView_.get(); }
  RepairRoomView* repairRoomView() const { return repairRoomView_.get(); }
  RepairTableView* repairTableView() const { return repairTableView_.get(); }
  MapView* mapView() const { return mapView_.get(); }
  WareHouseView* wareHouseView() const;
  // Builds what was left for later; true when nothing is left.
  bool FinishBuild() const;
  bool built() const { return !buildWareHouse_; }
  SellView* sellView() const { return sellView_.get(); }
  SellRoomView* sellRoomView() const { return sellRoomView_.get(); }
  CarProxy* car() const { return car_.get(); }
  engine::GameObject* guide() const { return guide_.get(); }
  engine::Transform* carMovePoint() const { return carMovePoint_.get(); }
  engine::GameObject* mainBG() const { return mainBG_.get(); }
  const std::vector<engine::Transform*>& guidePointList() const { return guidePointList_; }
  // The tour entry the pointer stands on; -1 when none.
  int guideIndex() const { return guideIndex_; }

  // The scene object behind a tutorial target: where the pointer goes, and where the camera
  // goes (the same but for the sell room). nullptr when that part of the world is missing.
  engine::Transform* PointerTarget(GuideTarget target) const;
  // Where the pointer's tip goes on a target: its position, or a button's top edge.
  static engine::Vec3 PointerTip(const engine::Transform& target);
  engine::Transform* CameraTarget(GuideTarget target) const;

  // Scene points handed out through WorldViewMgr (nullptr / zero when a part is missing).
  engine::Transform* GetCameraPoint() const;
  engine::Transform* GetRandomUnlockRoom() const;
  engine::Vec3 GetRoomPos(int index) const;
  engine::Transform* GetMuseumPoint() const;
  engine::Transform* GetLeavePoint() const;
  engine::Transform* GetMainRoom() const;
  engine::Transform* GetLinePoint() const;
  engine::Transform* GetSellRoom() const;
  engine::Transform* GetWareHouseCameraPoint2() const;
  engine::Transform* GetFlyPoint() const;
  const std::vector<engine::Transform*>& GetFirstPiecePoint() const;
  void CheckDis(engine::GameObject* target);
  engine::Transform* GetCarPoint() const;
  engine::Transform* GetCarMovePoint() const { return carMovePoint_.get(); }
  void GOToMap();

 private:
  // World position of target, scale GUIDE_SCALE, then the guideZ step. Hides the pointer
  // (logged) when the target is missing.
  void PlaceGuide(engine::Transform* target);
  void ShowDialog(int text);
  // The pointer onto the first tour piece still in the warehouse; false when none is.
  bool PointAtRemainingPiece();
  void SetGuideVisible(bool visible);

  engine::ObjectRef itemGO_;
  WorldInfo* worldInfo_;
  std::unique_ptr<ShowRoomView> showRoomView_;
  std::unique_ptr<RepairRoomView> repairRoomView_;
  std::unique_ptr<RepairTableView> repairTableView_;
  std::unique_ptr<MapView> mapView_;
  // Built at the first use when a builder was given (hence mutable: reading builds it).
  mutable std::unique_ptr<WareHouseView> wareHouseView_;
  mutable PartBuilder buildWareHouse_;
  std::unique_ptr<SellView> sellView_;
  std::unique_ptr<SellRoomView> sellRoomView_;
  engine::Ref<CarProxy> car_;
  engine::ObjectRef guide_;
  std::vector<engine::Transform*> guidePointList_;
  int guideIndex_ = 0;
  engine::Ref<engine::Transform> carMovePoint_;
  engine::ObjectRef mainBG_;
};

}  // namespace curio
