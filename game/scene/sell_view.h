// The sell counter ("ShopView") of the Sell mode: the selected sundry's model and English
// name, the asking-price panel with its raise and lower buttons, the amount, and the sell,
// cancel and close buttons. The list to choose from is the sell window.
#pragma once

#include <string>

#include "engine/scene/object_ref.h"
#include "game/frame/payload.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class GameObject;
class Text;
class TextLabel;
class Transform;
}  // namespace engine

namespace curio {

class SundriesItem;

class SellView {
 public:
  // Finds the children, InitView, hides the counter, registers SelectSundries and
  // RefreshPrice and hooks the buttons, for the whole game.
  explicit SellView(engine::GameObject& itemGO);
  ~SellView();
  SellView(const SellView&) = delete;
  SellView& operator=(const SellView&) = delete;

  // Nothing selected: models, price panel, amount, sell and cancel hidden, no name.
  void InitView();
  void SetEnable(bool enable);
  engine::Transform* GetCameraPoint() const { return cameraPoint_.get(); }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

  // The model and name of the item's kind, or none (called by the world scene root).
  void SelectSundries(bool enable, SundriesItem* item);

  // Message handlers.
  void OnSelectSundries(Payload objs);  // [bool, SundriesItem* or empty]
  void RefreshPrice(Payload objs);      // [float fraction, double price]

  // Buttons.
  void OnAddClick();
  void OnDecreaseClick();
  void OnSellClick();
  void OnCancelClick();
  void OnCloseClick();

  // Read by tests.
  engine::Transform* sundriesRoot() const { return sundriesRoot_.get(); }
  engine::TextLabel* txtName() const { return txtName_.get(); }
  engine::GameObject* price() const { return price_.get(); }
  engine::Text* txtPrice() const { return txtPrice_.get(); }
  engine::Text* txtCount() const { return txtCount_.get(); }
  engine::Button* btnClose() const { return btnClose_.get(); }
  engine::Button* btnAdd() const { return btnAdd_.get(); }
  engine::Button* btnDecrease() const { return btnDecrease_.get(); }
  engine::Button* btnSell() const { return btnSell_.get(); }
  engine::Button* btnCancel() const { return btnCancel_.get(); }
  // The model shown on the counter, or nullptr.
  engine::GameObject* shownModel() const;

 private:
  void SetPriceText(float fraction, double price);

  engine::ObjectRef itemGO_;
  engine::Ref<engine::Transform> cameraPoint_;
  engine::Ref<engine::Transform> sundriesRoot_;
  engine::Ref<engine::TextLabel> txtName_;
  engine::ObjectRef canvas_;
  engine::Ref<engine::Button> btnClose_;
  engine::ObjectRef price_;
  engine::Ref<engine::Text> txtPrice_;
  engine::Ref<engine::Button> btnAdd_;
  engine::Ref<engine::Button> btnDecrease_;
  engine::Ref<engine::Text> txtCount_;
  engine::Ref<engine::Button> btnSell_;
  engine::Ref<engine::Button> btnCancel_;
  ButtonHook closeHook_, addHook_, decreaseHook_, sellHook_, cancelHook_;
  std::string priceText_, scratch_;
};

}  // namespace curio
