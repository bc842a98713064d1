// One piece entry of the repair window: the piece's picture and how many of it the player
// holds; pressing it takes a coloured piece onto the repair table. Wraps a pooled
// "Model/RepairItem" whose "Root" holds one picture group per item, named after the item.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/ui_listeners.h"

namespace engine {
class GameObject;
class PointerArea;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class RepairItem {
 public:
  static constexpr float kPickLift = 6.f;  // UI units the picked card rises (it stays clear of the title)
  static constexpr float kPickScale = 1.05f;
  static constexpr float kBreath = 0.04f;     // and swells this much more and back, every
  static constexpr float kBreathTime = 0.9f;  // this many seconds (not with reduced motion)
  static constexpr const char* kPickedColor = "#FFD54A";

  // Hides every picture, shows picture `index` (0-based) of the item, writes the count and
  // hooks the press. A null itemGO (template missing) gives an entry that shows nothing.
  RepairItem(engine::GameObject* itemGO, ItemInfo* info, int count, int index);
  ~RepairItem();
  RepairItem(const RepairItem&) = delete;
  RepairItem& operator=(const RepairItem&) = delete;

  // Pictures hidden, press unhooked, instance back to the pool.
  void Recycle();
  // This piece was placed: the first time only, one fewer held.
  void PieceUsed();
  // Its "Root" (the tutorial hand starts here).
  engine::Transform* GetPoint() const { return root_.get(); }
  bool CheckFix() const { return finishFix_; }

  // Tap instead of drag: the card lifts, turns gold and breathes while its piece is picked
  // (called every frame by the window; dt drives the breath).
  void ShowPicked(bool picked, float dt);
  bool shownPicked() const { return picked_; }

  // The press: the missing-pieces tip without a piece at hand, the picked piece back when it
  // came from this entry (tap instead of drag), else UsePiece.
  void OnStartMove();

  int count() const { return count_; }
  int index() const { return index_; }
  ItemInfo* info() const { return info_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::GameObject* target() const { return target_.get(); }
  engine::Text* txtCount() const { return txtCount_.get(); }

 private:
  void ShowCount();
  void Unhook();

  engine::ObjectRef itemGO_;
  ItemInfo* info_ = nullptr;
  int index_ = 0;
  int count_ = 0;
  engine::Ref<engine::Transform> root_;
  engine::Ref<engine::Text> txtCount_;
  engine::ObjectRef target_;
  engine::Ref<engine::PointerArea> btnUse_;
  engine::ListenerId pressId_ = 0;
  engine::ObjectRef done_;  // the tick shown once the piece is placed
  bool finishFix_ = false;
  bool picked_ = false;
  float pickTime_ = 0.f;
  engine::Color cardColor_{};  // the card's own colour, back when the pick ends
};

}  // namespace curio
