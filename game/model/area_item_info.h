// One exhibition area (museum room): its map-square flag, its room flag and the kinds on its
// five stands.
#pragma once

#include <string>
#include <vector>

namespace curio {

struct RefArea;
class ItemInfo;

class AreaItemInfo {
 public:
  static constexpr const char* AREA_MAP_UNLOCK = "AREA_MAP_UNLOCK";
  static constexpr const char* AREA_SHOW_DATA = "AREA_SHOW_DATA";
  static constexpr const char* AREA_UNLOCK = "AREA_UNLOCK";
  static constexpr int MAX_SHOW = 5;

  // Reads the three saved values and resolves the show list through ItemMgr (which must be
  // filled first). A stored field that names no kind is logged and left out.
  explicit AreaItemInfo(const RefArea& ref);

  const RefArea& refArae() const { return *refArae_; }
  int Index() const;
  // Position 0..4 in AreaMgr's list, which is also the map square and room number - 1.
  int Position() const;

  bool IsMapUnlock() const { return m_isMapUnlock; }
  void SetIsMapUnlock(bool value);  // stored at once
  bool AreaUnlock() const { return m_areaUnlock; }
  void SetAreaUnlock(bool value);  // stored at once
  const std::string& ShowData() const { return m_showData; }
  void SetShowData(const std::string& value);  // stored at once

  const std::vector<ItemInfo*>& ShowList() const { return ShowList_; }
  // Five stand fields, occupied first: "101/103/0/0/0".
  std::string EncodeShowList() const;
  // ShowData from the list. Also run on every change of the list, so a killed game keeps it.
  void SaveData();

  // Map flag on, "UnlockMap" [Index], then RefreshRoom.
  void UnlockMap();
  // The kind on stand index; nullptr for an empty or unknown stand.
  ItemInfo* GetShowItem(int index) const;
  // Appends the kind; false when all five stands are taken (or info is null). A kind already
  // on a stand stays where it is (answers true).
  bool SetShow(ItemInfo* info);
  // Removes the kind; later stands move up one place.
  void CancelShow(ItemInfo* info);
  bool CheckUnlock() const { return m_areaUnlock; }
  // 0 for area 101, else (room number - 1) x 500.
  double GetUpgradePrice() const;
  // Buying the room: with gold >= price and the room not yet bought, takes the price,
  // reports "UnlockRoom" [Index], raises UnlockRefreshArea [position] and sets the room flag;
  // answers true. Otherwise changes nothing and answers false; the caller shows the NotMoney
  // tip when gold was short (CanBuy tells which).
  bool TryBuy();
  bool CanBuy() const;

 private:
  std::string Key(const char* constant) const;

  const RefArea* refArae_;
  bool m_isMapUnlock = false;
  bool m_areaUnlock = false;
  std::string m_showData;
  std::vector<ItemInfo*> ShowList_;
};

}  // namespace curio
