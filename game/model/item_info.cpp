// One item kind's collection state. The bag and piece lists are written to the store whenever
// they change (the store commits them with the frame), so a game killed in the background
// keeps every repair, merge and found piece; SaveData writes them again on quit.
#include "game/model/item_info.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"
#include "game/data/ref_item.h"
#include "game/data/save_codec.h"
#include "game/data/save_key.h"
#include "game/economy/grade_mgr.h"
#include "game/frame/send.h"

namespace curio {

namespace {
// A stored list of the wrong length is a data error: keep what fits, zero the rest. Counts
// are never negative: a negative one reads 0.
void FitList(std::vector<int>& list, std::size_t size, const std::string& key) {
  // Negatives are zeroed before the length check, so a list of the right length still gets cleaned
  // before the early return.
  for (int& n : list) {
    if (n >= 0) continue;
    engine::Log::error(fmt::format("{}: negative count {}, using 0", key, n));
    n = 0;
  }
  if (list.size() == size) return;
  engine::Log::error(fmt::format("{}: {} entries stored, {} expected", key, list.size(), size));
  // Cuts from the end or pads with zeros: with 5 expected, 7 stored entries lose the last two and
  // 3 gain two zeros. The correction stays in memory until the list is next saved.
  list.resize(size, 0);
}
}  // namespace

// Keeps a pointer to the record, not a copy, so ref must outlive this object.
ItemInfo::ItemInfo(const RefItem& ref) : refItem_(&ref) {
  m_itemShowingLevel = LocalSave::GetInt(Key(ITEM_SHOWING_LEVEL), 0);
  m_itemCanShowTable = LocalSave::GetBool(Key(ITEM_CAN_SHOWTABLE), false);
  m_levelCountData = LocalSave::GetString(Key(LEVEL_COUNT), "0/0/0/0/0");
  m_pieceCountData = LocalSave::GetString(Key(PIECE_COUNT_DATA), "");
  m_isUnlock = LocalSave::GetBool(Key(IS_UNLOCK), false);

  if (m_itemShowingLevel < 0 || m_itemShowingLevel > MAX_LEVEL) {
    engine::Log::error(fmt::format("{}: no level {}", Key(ITEM_SHOWING_LEVEL), m_itemShowingLevel));
    m_itemShowingLevel = 0;
  }
  // A negative PieceCount is treated as no slots; cast straight to size_t it would become a huge
  // size.
  const std::size_t slots = ref.PieceCount > 0 ? static_cast<std::size_t>(ref.PieceCount) : 0;
  // Runs before the parse below, so a new item parses a text that already has one zero per slot.
  if (m_pieceCountData.empty()) {
    const std::vector<int> zeros(slots, 0);
    SetPieceCountData(SaveCodec::JoinIntList(zeros));
  }
  CountList_ = SaveCodec::ParseIntList(Key(LEVEL_COUNT), m_levelCountData);
  // Guarantees MAX_LEVEL entries, which is what lets GetCount and AddCount index with level - 1
  // after checking only the level.
  FitList(CountList_, MAX_LEVEL, Key(LEVEL_COUNT));
  PieceCountList_ = SaveCodec::ParseIntList(Key(PIECE_COUNT_DATA), m_pieceCountData);
  FitList(PieceCountList_, slots, Key(PIECE_COUNT_DATA));
}

int ItemInfo::Index() const { return refItem_->Index; }
const std::string& ItemInfo::Name() const { return refItem_->Name; }
int ItemInfo::RoomId() const { return refItem_->RoomId; }

// Saved values are found by the item's name, not its Index.
std::string ItemInfo::Key(const char* constant) const { return SaveKey::ForName(constant, refItem_->Name); }

void ItemInfo::SetItemShowingLevel(int value) {
  m_itemShowingLevel = value;
  // Sent after the field changes and before the store does: a handler running inside this call
  // reads the new level here but the old one in the store.
  Send::SendMsg(SendType::ShowItemChange);
  LocalSave::SetInt(Key(ITEM_SHOWING_LEVEL), value);
}

void ItemInfo::SetItemCanShowTable(bool value) {
  m_itemCanShowTable = value;
  LocalSave::SetBool(Key(ITEM_CAN_SHOWTABLE), value);
}

void ItemInfo::SetIsUnlock(bool value) {
  m_isUnlock = value;
  LocalSave::SetBool(Key(IS_UNLOCK), value);
}

// Replaces only the text, not CountList_. The next SaveLevelCount rebuilds the text from the list,
// so count changes have to be made in the list.
void ItemInfo::SetLevelCountData(const std::string& value) {
  m_levelCountData = value;
  LocalSave::SetString(Key(LEVEL_COUNT), value);
}

void ItemInfo::SetPieceCountData(const std::string& value) {
  m_pieceCountData = value;
  LocalSave::SetString(Key(PIECE_COUNT_DATA), value);
}

int ItemInfo::GetCount(int level) const {
  if (level < 1 || level > MAX_LEVEL) return 0;
  return CountList_[static_cast<std::size_t>(level - 1)];
}

void ItemInfo::SaveLevelCount() { SetLevelCountData(SaveCodec::JoinIntList(CountList_)); }
void ItemInfo::SavePieceCount() { SetPieceCountData(SaveCodec::JoinIntList(PieceCountList_)); }

void ItemInfo::SaveData() {
  SaveLevelCount();
  SavePieceCount();
}

// Changes memory only; the caller follows up with SaveLevelCount. The sum is not clamped, so a
// caller taking copies out must know they are there.
bool ItemInfo::AddCount(int level, int delta) {
  if (level < 1 || level > MAX_LEVEL) {
    engine::Log::error(fmt::format("{}: no level {}", Name(), level));
    return false;
  }
  CountList_[static_cast<std::size_t>(level - 1)] += delta;
  return true;
}

// Turns one full set of pieces into a level 1 copy. It does not test CheckCanFix itself, so the
// caller has to.
void ItemInfo::AddItem() {
  // The saved flag makes the grade rise once per item kind; later copies of the same kind skip
  // this block.
  if (!m_isUnlock) {
    SetIsUnlock(true);
    GradeMgr& grade = GradeMgr::Instance();
    grade.SetCurGrade(grade.CurGrade() + 1);
    SDKBundle::TrackCustomEvent("UnlockItem", {Index()});
  }
  AddCount(1, 1);
  SaveLevelCount();
  SDKBundle::TrackCustomEvent("GetItem", {Index()});
  // Each slot pays one piece and spares stay: slots 2, 1, 1 become 1, 0, 0.
  for (int& pieces : PieceCountList_) pieces -= 1;
  SavePieceCount();
}

void ItemInfo::AddPiece(bool isAdd, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= PieceCountList_.size()) {
    engine::Log::error(fmt::format("{}: no piece slot {}", Name(), index));
    return;
  }
  PieceCountList_[static_cast<std::size_t>(index)] += isAdd ? 1 : -1;
  SavePieceCount();
  // The first piece added sets the flag, and removing pieces leaves it set.
  if (isAdd && !m_itemCanShowTable) SetItemCanShowTable(true);
}

// One empty slot is enough to refuse: 3, 1, 0 gives false. An item without slots gives true.
bool ItemInfo::CheckCanFix() const {
  for (int pieces : PieceCountList_)
    if (pieces < 1) return false;
  return true;
}

// Moves one copy from the bag to the display. A copy already displayed is not put back; ChangeShow
// does that swap.
void ItemInfo::SetShow(int level) {
  if (!AddCount(level, -1)) return;
  SaveLevelCount();
  SetItemShowingLevel(level);
  SDKBundle::TrackCustomEvent("ShowItem", {Index(), m_itemShowingLevel});
}

// The copy returns to the bag at the level passed in, which is not compared with the displayed
// one, so callers pass the displayed level.
void ItemInfo::CancelShow(int level) {
  if (!AddCount(level, 1)) return;
  SaveLevelCount();
  SetItemShowingLevel(0);
  SDKBundle::TrackCustomEvent("CancelShow", {Index()});
}

void ItemInfo::ChangeShow(int beforeLevel, int afterLevel) {
  // Both levels are checked before either count moves, so a bad one cannot leave the swap half
  // done.
  if (beforeLevel < 1 || beforeLevel > MAX_LEVEL || afterLevel < 1 || afterLevel > MAX_LEVEL) {
    engine::Log::error(fmt::format("{}: cannot change level {} for {}", Name(), beforeLevel, afterLevel));
    return;
  }
  AddCount(beforeLevel, 1);
  AddCount(afterLevel, -1);
  SaveLevelCount();
  SetItemShowingLevel(afterLevel);
  SDKBundle::TrackCustomEvent("ChangeShowItem", {Index(), m_itemShowingLevel});
}

bool ItemInfo::LevelUp(int level, bool isShow) {
  // Nothing is indexed past level 5: two level-5 copies stay as they are.
  if (level < 1 || level >= MAX_LEVEL) {
    engine::Log::error(fmt::format("{}: cannot merge level {} copies", Name(), level));
    return false;
  }
  // The displayed copy is one of the two merged, so the bag gives up only one. With level 2
  // displayed and one level 2 copy in the bag, the bag count drops to 0 and the display shows
  // level 3.
  if (isShow) {
    if (m_itemShowingLevel != level) {
      engine::Log::error(fmt::format("{}: level {} is not on display", Name(), level));
      return false;
    }
    AddCount(level, -1);
    SaveLevelCount();
    SetItemShowingLevel(m_itemShowingLevel + 1);
  } else {
    // Both copies come from the bag: two at level 2 become one more at level 3.
    AddCount(level, -2);
    AddCount(level + 1, 1);
    SaveLevelCount();
  }
  return true;
}

int ItemInfo::GetGreatPoint(int level) const {
  const int index = refItem_->Index;
  // Integer division splits the index into hundreds and remainder: index 203 at level 2 gives 2 +
  // 3 + 5 * 2 - 5 = 10.
  return level + index % 100 + 5 * (index / 100) - 5;
}

// Level 0 needs its own case, since the formula would still yield points from the index alone.
int ItemInfo::GetShowPoint() const { return m_itemShowingLevel == 0 ? 0 : GetGreatPoint(m_itemShowingLevel); }

double ItemInfo::GetIncome() const { return static_cast<double>(GetShowPoint()) * 0.05; }

// Bag copies only; the displayed one was taken out of the bag by SetShow.
int ItemInfo::GetCountAll() const {
  int all = 0;
  for (int c : CountList_) all += c;
  return all;
}

bool ItemInfo::CheckSame() const {
  for (int level = 1; level <= MAX_LEVEL; ++level) {
    const int copies = GetCount(level) + (m_itemShowingLevel == level ? 1 : 0);
    // True from three copies of one level, counting the displayed one: two in the bag plus one on
    // display qualify.
    if (copies > 2) return true;
  }
  return false;
}

}  // namespace curio
