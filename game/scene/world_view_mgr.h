// The world scene's facade: builds the world once, turns the scene's messages into view calls
// and hands out scene points and actions to the camera, the HUD, the windows and visitors.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/frame/payload.h"
#include "game/frame/singleton.h"
#include "game/model/guide_steps.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class WorldView;

class WorldViewMgr : public Singleton<WorldViewMgr> {
 public:
  static constexpr const char* WORLD_TEMPLATE = "World/World";
  static constexpr float WORLD_ROTATION_Y = 35.731f;

  static constexpr const char* kWareHouse = "WareHouse";

  // Builds the world (template "World/World" at the origin turned by WORLD_ROTATION_Y),
  // places the camera for the resumed step, then registers the handlers. A missing template
  // is logged and leaves the facade answering neutral values. deferHidden: in the museum, the
  // warehouse is left for FinishBuild (or its first use).
  void Init(bool deferHidden = false);
  // Builds what Init left for later; nothing when all is built.
  void FinishBuild();
  void Clear();  // unregisters every handler

  WorldView* worldView() const { return worldView_.get(); }

  // Facade (neutral answers when the world is missing).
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
  engine::Transform* GetCarMovePoint() const;
  void GOToMap();
  // The scene objects behind a tutorial target (WorldView::PointerTarget / CameraTarget).
  engine::Transform* GuidePointerTarget(GuideTarget target) const;
  engine::Transform* GuideCameraTarget(GuideTarget target) const;
  void SetGuide(const std::vector<engine::Transform*>& targetList);
  void NextSearchGuide();
  void DisableGuide();

  // Message handlers, in registration order.
  void ChangeCameraMode();            // ChangeCameraMode
  void RefreshMap();                  // RefreshMap
  void RefreshWareHouse();            // RefreshWareHouse
  void StartCount(Payload objs);      // StartCount [Transform* box, Vec3, bool]
  void RefreshRepair();               // RefreshRepair
  void SetRepair(Payload objs);       // SetRepair [ItemInfo*]
  void UsePiece(Payload objs);        // UsePiece [bool, ItemInfo*, int slot]
  void UnlockRoom(Payload objs);      // UnlockRoom [int room]
  void RefreshShow(Payload objs);     // RefreshShow [ItemInfo*, bool]
  void SelectSundries(Payload objs);  // SelectSundries [bool, SundriesItem*]
  void OffetGoldChange();             // OffetGoldChange
  void RefreshGuide();                // RefreshGuide
  void CloseTableFX(Payload objs);    // CloseTableFX [ItemInfo*]
  void OpenAutoCollect();             // OpenAutoCollect
  void SetCameraToSell();             // SetCameraToSell
  void OpenDoor();                    // OpenDoor
  void SetDoorScale(Payload objs);    // SetDoorScale [float]
  void ClearPiece();                  // ClearPiece
  void RefreshRoom();                 // RefreshRoom
  void GoldChange(Payload objs);      // GoldChange [double, double]

  // Out of line: the world view is an incomplete type here.
  WorldViewMgr();
  ~WorldViewMgr() override;

 private:
  std::unique_ptr<WorldView> worldView_;
  bool registered_ = false;
};

}  // namespace curio
