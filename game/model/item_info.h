// The player's state for one item kind: bag copies per level, the displayed level, pieces per
// slot, and the unlock and repair-table flags.
#pragma once

#include <string>
#include <vector>

namespace curio {

struct RefItem;

class ItemInfo {
 public:
  static constexpr const char* ITEM_SHOWING_LEVEL = "ITEM_SHOWING_LEVEL";
  static constexpr const char* ITEM_CAN_SHOWTABLE = "ITEM_CAN_SHOWTABLE";
  static constexpr const char* LEVEL_COUNT = "LEVEL_COUNT";
  static constexpr const char* PIECE_COUNT_DATA = "PIECE_COUNT_DATA";
  static constexpr const char* IS_UNLOCK = "IS_UNLOCK";
  static constexpr int MAX_LEVEL = 5;

  // Reads the five saved values; an empty piece text becomes PieceCount zeros, stored at once.
  explicit ItemInfo(const RefItem& ref);

  const RefItem& refItem() const { return *refItem_; }
  int Index() const;
  const std::string& Name() const;
  int RoomId() const;

  int ItemShowingLevel() const { return m_itemShowingLevel; }
  // Stores, raises ShowItemChange, then saves.
  void SetItemShowingLevel(int value);
  bool ItemCanShowTable() const { return m_itemCanShowTable; }
  void SetItemCanShowTable(bool value);
  bool IsUnlock() const { return m_isUnlock; }
  void SetIsUnlock(bool value);
  const std::string& LevelCountData() const { return m_levelCountData; }
  void SetLevelCountData(const std::string& value);
  const std::string& PieceCountData() const { return m_pieceCountData; }
  void SetPieceCountData(const std::string& value);

  // Bag copies per level (entry i is level i + 1) and pieces per slot. Read only: every
  // change goes through the operations below, which also write the lists to the store.
  const std::vector<int>& CountList() const { return CountList_; }
  const std::vector<int>& PieceCountList() const { return PieceCountList_; }
  // Bag copies of level (1..5); 0 for a level out of range.
  int GetCount(int level) const;

  void SaveData();  // both lists through their writers

  void AddItem();
  void AddPiece(bool isAdd, int index);
  bool CheckCanFix() const;
  void SetShow(int level);
  void CancelShow(int level);
  void ChangeShow(int beforeLevel, int afterLevel);
  // Two copies of level merge into level + 1. Refused (logged, false) at level 5 or for a
  // level out of range.
  bool LevelUp(int level, bool isShow);

  int GetGreatPoint(int level) const;
  int GetShowPoint() const;
  double GetIncome() const;
  bool CheckShow() const { return m_itemShowingLevel != 0; }
  int GetCountAll() const;
  bool CheckSame() const;

 private:
  // Adds delta to the bag count of level; false (logged) for a level out of range.
  bool AddCount(int level, int delta);
  void SaveLevelCount();
  void SavePieceCount();
  std::string Key(const char* constant) const;

  const RefItem* refItem_;
  int m_itemShowingLevel = 0;
  bool m_itemCanShowTable = false;
  std::string m_levelCountData;
  std::string m_pieceCountData;
  bool m_isUnlock = false;
  std::vector<int> CountList_;
  std::vector<int> PieceCountList_;
};

}  // namespace curio
