// The sell room in the museum ("ShopRoom"): tapped to enter the Sell mode; its "GuidePoint"
// holds the pointer at the tutorial's sell step; its button shows the proceeds of sold
// listings and collects them with a flight of coins.
#pragma once

#include <string>

#include "engine/scene/object_ref.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace curio {

class SellInfo;

class SellRoomView {
 public:
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoins = 50;

  // Finds the children, follows the proceeds, hooks the collect button.
  SellRoomView(engine::GameObject& itemGO, SellInfo* info);
  ~SellRoomView();
  SellRoomView(const SellRoomView&) = delete;
  SellRoomView& operator=(const SellRoomView&) = delete;

  // The collect button shows the proceeds while there are any.
  void RefreshPrice();
  // Coins fly from the button to the gold; gold += proceeds; proceeds = 0.
  void OnCollectClick();
  // Coins of a collection: the museum's uncollected gold, clamped to 10..50, as at its desk.
  static int CoinCount(double offsetGold);

  void SetEnable(bool enable);
  engine::Transform* GetSellRoom() const;
  engine::Transform* GetGuidePoint() const { return guidePoint_.get(); }
  engine::Button* btnCollect() const { return btnCollect_.get(); }
  engine::Text* txtGold() const { return txtGold_.get(); }

 private:
  engine::ObjectRef itemGO_;
  SellInfo* info_;
  engine::Ref<engine::Transform> guidePoint_;
  engine::Ref<engine::Button> btnCollect_;
  engine::Ref<engine::Text> txtGold_;
  ButtonHook collectHook_;
  int priceToken_ = 0;
  std::string goldText_;
};

}  // namespace curio
