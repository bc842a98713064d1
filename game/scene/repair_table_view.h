// The repair close-up ("RepairView"), shown in the Repair mode: the dark silhouette of the item
// under repair, the coloured piece the player drags from the repair window, the snap of a piece
// that reaches its place, and the 3-second reveal that stores the repaired item.
//
// The view is built 1:1 in world units (no scale on "RepairView", "Dark" or the pieces), so the
// snap radius below is a world distance; the Repair mode's camera point sees it with an
// orthographic half-height of 0.4 (scripts/content/world.py), which makes one unit 1000 pixels
// on an 800-pixel-tall screen and the 0.015 snap radius 15 pixels at 450 x 800: a fingertip
// steering the piece held just above it hits that without fiddling, and a piece dropped beside
// its place does not snap in.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class Transform;
struct Template;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairTableView {
 public:
  static constexpr float kSnapDistance = 0.015f;  // view units
  // Positions near the view's place in the world (about (-8, 0.5, 10)) step by about 1e-6, so
  // a piece put exactly 0.015 away measures a hair more; a hundredth of a pixel is forgiven.
  static constexpr float kSnapSlack = 1e-5f;
  static constexpr float kRevealTime = 3.f;  // seconds of sparkle before the item is stored
  static constexpr float kSpawnBack = 0.5f;
  static constexpr float kRevealSwell = 1.1f;  // the finished item's scale at the top of its swell
  static constexpr float kSwellTime = 0.35f;   // a new piece appears this far in front of "Dark"
  static constexpr const char* kPieceFolder = "Item/Piece";
  static constexpr const char* kConfetti = "Particle/ConfettiBlastRainbow";
  static constexpr const char* kSparkle = "Particle/ItemSparkleYellow";

  // Finds "CameraPoint", "Dark", "FXPoint" and "TreasureRoot", loads the effects, keeps the
  // treasure root's position and hides the view.
  explicit RepairTableView(engine::GameObject& itemGO);
  ~RepairTableView();  // stops the reveal and the swell
  RepairTableView(const RepairTableView&) = delete;
  RepairTableView& operator=(const RepairTableView&) = delete;

  void SetEnable(bool enable);
  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

  // Every silhouette whole and hidden, then the item's shown.
  void SetRepair(ItemInfo* info);
  // enable: a coloured piece n (1-based) of the item in front of the silhouette, raised with
  // SetRepairPiece for the camera to drag; !enable: the piece in hand goes back to the pool.
  void UsePiece(bool enable, ItemInfo* info, int index);
  // Called on every drag frame: snaps the piece in once it is within kSnapDistance of its place
  // (unless the window already placed that piece), and starts the reveal with the last one.
  void CheckDis(engine::GameObject* target);
  // The placed pieces back to the pool, the silhouette whole again; nothing is stored.
  void ClearPiece();

  // Tap instead of drag. Whether the pixel (y down) that cam shows lies on the place of the
  // piece in hand: inside its outline, or in a square of TapGesture::kMinTargetPx round it.
  bool OnPlace(const engine::Camera& cam, engine::Vec2 pixel, float w, float h) const;
  // Lights the place of the piece in hand (a picked piece waits for the tap there), or puts
  // the lit place back in its shade.
  void MarkPlace(bool on);

  // The x offset of a new piece n of an item of `pieces` pieces (0 outside the table).
  static float SpawnOffset(int pieces, int n);

  // Read by tests.
  engine::GameObject* offsetTarget() const { return offsetTarget_.get(); }
  engine::GameObject* offsetDark() const { return offsetDark_.get(); }
  engine::Transform* offsetPiece() const { return offsetPiece_.get(); }
  int offsetIndex() const { return offsetIndex_; }
  ItemInfo* offsetInfo() const { return offsetInfo_; }
  engine::GameObject* fx() const { return fx_.get(); }
  engine::Transform* darkRoot() const { return darkRoot_.get(); }
  engine::Transform* treasureRoot() const { return treasureRoot_.get(); }
  bool revealing() const;

 private:
  engine::Routine DelayGetTreasure(ItemInfo* info);
  // Distance in the view's own units (its local frame).
  float ViewDistance(const engine::Transform& a, const engine::Transform& b) const;

  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> cameraPoint_, darkRoot_;
  engine::ObjectRef offsetTarget_, offsetDark_;
  engine::Ref<engine::Transform> offsetPiece_;
  int offsetIndex_ = -1;
  engine::RoutineHandle delayGetTreasure_;
  engine::Ref<engine::Transform> fxPoint_;
  std::shared_ptr<const engine::Template> sparkle_, confetti_;
  engine::Ref<engine::Transform> treasureRoot_;
  engine::Vec3 defaultPos_{0.f};
  ItemInfo* offsetInfo_ = nullptr;
  engine::ObjectRef fx_;
  engine::Ref<engine::MeshRenderer> marked_;
  engine::Color markedColour_{};
};

}  // namespace curio
