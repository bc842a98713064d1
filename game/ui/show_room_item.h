// One slot of the exhibition window: a stand (a copy on display, with its income) or a bag
// slot (a copy in the bag). Its "Root" is what moves under the finger while it is dragged.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class ItemInfo;

class ShowRoomItem {
 public:
  static constexpr const char* kStandColor = "#9E58FFFF";
  static constexpr const char* kBagColor = "#4E90FFFF";
  static constexpr const char* kLevelAtlas = "UI/Level";
  static constexpr float kMixTime = 0.6f;
  static constexpr const char* kItemAtlas = "UI/Item";  // a kind's picture is named by its Index
  // Tap instead of drag: a picked copy rises this many UI units and grows, breathing by kBreath
  // every kBreathTime seconds (not with reduced motion), over its slot painted kPickedColor.
  static constexpr float kPickLift = 8.f;
  static constexpr float kPickScale = 1.08f;
  static constexpr float kBreath = 0.04f;
  static constexpr float kBreathTime = 0.9f;
  static constexpr const char* kPickedColor = "#FFD54AFF";

  // Finds the children, colours the background, then shows info (at its displayed level on a
  // stand; a bag slot starts empty until SetItem).
  ShowRoomItem(engine::GameObject* itemGO, ItemInfo* info, bool isShow);

  void SetItem(ItemInfo* info, int level);
  void Refresh();
  // No kind, level 0.
  void Clear();
  // Clear, then a stand goes back to the pool (a bag slot stays with its page).
  void ClearData();
  // Clear, ResetFollow, and every picture hidden.
  void Reset();
  // The content back in its slot, at (0, 0).
  void ResetFollow();
  // Lifts the content above the window (into layer) for a drag; ResetFollow puts it back.
  void BeginFollow(engine::Transform* layer);
  // The content of a copy picked by a tap, at `at` in the drag layer: lifted, grown and
  // breathing (dt seconds on), its slot lit. ResetFollow ends it.
  void ShowPicked(engine::Vec2 at, float dt);
  bool picked() const { return picked_; }

  // A bag copy goes on display (this slot is the bag slot): SetShow, Reset, RefreshShow [kind, true].
  void Show();
  // The displayed copy goes back to the bag: CancelShow, Reset, RefreshShow [kind, false].
  void CancelShow();
  // This slot takes a copy of its own kind and level: one level up (the model's LevelUp),
  // the merge sparkle, RefreshShow [kind, true] or RefreshBeg; the first merge ever closes the
  // tutorial dialog. False (nothing changed) when the model refuses, as at level 5.
  bool LevelUp();

  engine::GameObject* GetFirstItem() const { return itemGO_.get(); }
  bool CheckHit(const engine::GameObject* object) const {
    return object != nullptr && object == itemGO_.get();
  }

  ItemInfo* itemInfo() const { return itemInfo_; }
  engine::RectTransform* root() const { return root_.get(); }
  int level() const { return level_; }
  bool isShow() const { return isShow_; }
  bool following() const { return following_; }
  // The kind picture, the badge and the income text, for tests.
  engine::Image* picture() const { return picture_.get(); }
  engine::Image* imgLevel() const { return imgLevel_.get(); }
  engine::Text* txtIncome() const { return txtIncome_.get(); }
  engine::GameObject* income() const { return income_.get(); }
  engine::RectTransform* mixFX() const { return mixFX_.get(); }

 private:
  void ResetShow();

  engine::ObjectRef itemGO_;
  ItemInfo* itemInfo_ = nullptr;
  engine::Ref<engine::RectTransform> root_;
  engine::Ref<engine::Image> imgLevel_;
  engine::Ref<engine::Image> picture_;  // "Root/ShowRoomItem"
  int level_ = 0;
  bool isShow_ = false;
  engine::Ref<engine::RectTransform> mixFX_;
  engine::Ref<engine::CanvasGroup> mixGroup_;
  engine::Tween mixTween_;  // the burst's grow and fade
  engine::Ref<engine::Image> imgBG_;
  engine::ObjectRef income_;
  engine::Ref<engine::Text> txtIncome_;
  int pictureIndex_ = 0;  // the kind whose picture the sprite is
  int badgeLevel_ = 0;    // the level whose badge sprite is set
  bool following_ = false;
  bool picked_ = false;
  float pickTime_ = 0.f;
};

}  // namespace curio
