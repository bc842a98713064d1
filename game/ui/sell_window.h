// The window of the Sell mode: the scrolling list of held sundry kinds not listed yet, and the
// board of up to five listings with their pictures and asking prices. The counter in the
// scene (SellView) shows the selection and sends its buttons here as messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "game/frame/payload.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/sundries_item.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace curio {

class SellWindow : public BaseWindowWrapper<SellWindow> {
 public:
  static constexpr const char* kWindowName = "SellWindow";
  static constexpr const char* kEntryTemplate = "SundriesItem";
  static constexpr const char* kAddSellEvent = "AddSell";

  ~SellWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;
  // Lays the panels out for the screen's shape (SellLayout) when it changed.
  void update(float dt) override;

  // The list: entries made on the first opening, refreshed on later ones; txtNone when none shows.
  void Refresh();
  // The board: listing i in slot i.
  void RefreshSell();

  // Message handlers.
  void SelectSundries(Payload objs);  // [bool, SundriesItem*]
  void AddPrice(Payload objs);        // [bool]
  void OnSellClick();
  void OnCancleClick();
  void RefreshSellEnable();
  void ResetPrice(Payload objs);  // [SundriesItemInfo*]

  // Read by tests and the tutorial.
  const std::vector<std::unique_ptr<SundriesItem>>& itemList() const { return itemList_; }
  SundriesItem* offsetItem() const { return offsetItem_; }
  engine::GameObject* txtNone() const { return txtNone_.get(); }
  engine::Transform* sellRoot() const { return sellRoot_.get(); }
  engine::Transform* sundriesRoot() const { return sundriesRoot_.get(); }
  // The first entry shown in the list, or nullptr.
  SundriesItem* FirstShownItem() const;

 private:
  engine::Ref<engine::Transform> sundriesRoot_;
  engine::ObjectRef txtNone_;
  engine::Ref<engine::Transform> sellRoot_;
  // The panels that move between the stacked and the side-by-side layouts, with their stacked
  // anchoring as the template gives it.
  struct Panel {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 anchor{0.5f};
    engine::Vec2 pos{0.f};
    engine::Vec2 size{0.f};
  };
  void Place();
  Panel board_, list_, none_;
  int placedW_ = 0, placedH_ = 0;
  std::vector<std::unique_ptr<SundriesItem>> itemList_;
  SundriesItem* offsetItem_ = nullptr;
  std::string scratch_, priceText_;
};

}  // namespace curio
