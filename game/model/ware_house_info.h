// The warehouse in progress: its target kind, the magnifier search timer, the door tip timer,
// the door-drag permission and the saved first-search flag.
#pragma once

namespace curio {

class ItemInfo;

class WareHouseInfo {
 public:
  static constexpr const char* IS_FIRST_SEARCH = "IS_FIRST_SEARCH";
  static constexpr int BIG_ENABLE_COUNT = 1;
  static constexpr int SMALL_ENABLE_COUNT = 1;
  static constexpr int MONEY_ENABLE_COUNT = 3;
  static constexpr int FIRST_TARGET_INDEX = 101;

  WareHouseInfo();

  bool IsFirstSearch() const { return m_isFirstSearch; }
  void SetIsFirstSearch(bool value);  // stored at once

  // Target of square index (kind 101 on the first search, else a random kind of the room),
  // tip countdown on, then RefreshWareHouse.
  void SetWareHouse(int index);
  void StartCount();
  void StopCountTip();
  // Per frame: the magnifier search (SetSearchRate, then SetMagnifier at the end), then the
  // door tip (EnableDoorTip once after 5 s).
  void Tick(float dt);

  void CanOpenDoor() { canDragDoor_ = true; }
  void DragDoor() { canDragDoor_ = false; }
  bool GetCanDragDoor() const { return canDragDoor_; }
  // The player left a search: the first-search flag goes off.
  void SearchSuccess();
  bool CheckIsSearching() const { return canCountSearch_; }
  ItemInfo* GetWareHouseItem() const { return targetItemInfo_; }

  int curIndex() const { return curIndex_; }
  bool canCountTip() const { return canCountTip_; }
  float searchTimer() const { return searchTimer_; }
  float searchDuration() const { return searchDuration_; }
  float tipTimer() const { return tipTimer_; }
  float tipDuration() const { return tipDuration_; }

 private:
  bool m_isFirstSearch = true;
  int curIndex_ = 1;
  ItemInfo* targetItemInfo_ = nullptr;
  bool canCountSearch_ = false;
  float searchTimer_ = 0.f;
  float searchDuration_ = 1.f;
  bool canDragDoor_ = false;
  bool canCountTip_ = false;
  float tipTimer_ = 0.f;
  float tipDuration_ = 5.f;
};

}  // namespace curio
