// One room in the areas window: its picture, name and description, and either the buy button
// with the room's price (green when the gold covers it) or the mark of a bought room.
#pragma once

#include "engine/scene/object_ref.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace curio {

class AreaItemInfo;

class AreaItem {
 public:
  static constexpr const char* kEnableColor = "#2EBB38FF";
  static constexpr const char* kDisableColor = "#96A7C8FF";
  static constexpr const char* kEnableShadow = "#249F38FF";
  static constexpr const char* kDisableShadow = "#8596B7FF";
  static constexpr const char* kAreaAtlas = "UI/Area";

  // Finds the children, SetData, Refresh, hooks the buy button.
  AreaItem(engine::GameObject* itemGO, AreaItemInfo* info);
  ~AreaItem();
  AreaItem(const AreaItem&) = delete;
  AreaItem& operator=(const AreaItem&) = delete;

  // Name, description, picture and price text.
  void SetData();
  // Shown exactly when the map square is unlocked; the buy button or the bought mark; the
  // button's colours by the gold.
  void Refresh();
  bool CheckEnable() const;
  engine::Button* GetBtnPoint() const { return btnUpgrade_.get(); }
  // The buy button: tip without gold; otherwise the purchase, then the tutorial's step 7.
  void TryUpgrade();

  AreaItemInfo* info() const { return info_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::Text* txtName() const { return txtName_.get(); }
  engine::Text* txtDesc() const { return txtDesc_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }
  engine::Image* imgIcon() const { return imgIcon_.get(); }
  engine::Image* imgShadow() const { return imgShadow_.get(); }
  engine::GameObject* imgUnlock() const { return imgUnlock_.get(); }

 private:
  engine::ObjectRef itemGO_;
  AreaItemInfo* info_;
  engine::Ref<engine::Text> txtName_;
  engine::Ref<engine::Text> txtDesc_;
  engine::Ref<engine::Button> btnUpgrade_;
  engine::Ref<engine::Text> txtPrice_;
  engine::Ref<engine::Image> imgIcon_;
  engine::Ref<engine::Text> txtLevel_;
  engine::ObjectRef imgUnlock_;
  engine::Ref<engine::Image> imgShadow_;  // the button's lower rim
  ButtonHook upgradeHook_;
};

}  // namespace curio
