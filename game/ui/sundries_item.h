// One sundry kind in the sell window's list: its picture, units held and unit price, and the
// asking price the player sets for the whole stack on the counter.
#pragma once

#include "engine/scene/object_ref.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class SundriesItemInfo;

class SundriesItem {
 public:
  // Finds the children, Refresh, hooks the select button.
  SundriesItem(engine::GameObject* itemGO, SundriesItemInfo* info);
  ~SundriesItem();
  SundriesItem(const SundriesItem&) = delete;
  SundriesItem& operator=(const SundriesItem&) = delete;

  // Base value again; shown exactly when the kind has units and is not listed.
  void Refresh();
  void SetEnable(bool enable);
  // Hides the entry and puts it on the counter (SelectSundries [true, this]).
  void OnSelectClick();
  // One gold per unit up (while the chance of a sale is above its floor) or down (to 1 in
  // all); raises RefreshPrice [fraction, price].
  void AddPrice(bool isAdd);
  // 0 at or below the base value, 1 when the chance of a sale has reached its floor.
  float GetPercent() const;
  // Base value again, not listed (saved), the counter cleared (SelectSundries [false]).
  void ResetPrice();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  SundriesItemInfo* info() const { return info_; }
  double offsetPrice() const { return offsetPrice_; }
  double BaseValue() const;
  engine::Button* btnSelect() const { return btnSelect_.get(); }
  engine::Text* txtCount() const { return txtCount_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }
  engine::Transform* sundriesRoot() const { return sundriesRoot_.get(); }

 private:
  engine::ObjectRef itemGO_;
  SundriesItemInfo* info_ = nullptr;
  engine::Ref<engine::Button> btnSelect_;
  engine::Ref<engine::Text> txtCount_;
  engine::Ref<engine::Text> txtPrice_;
  engine::Ref<engine::Transform> sundriesRoot_;
  double offsetPrice_ = 0.0;
  ButtonHook selectHook_;
};

}  // namespace curio
