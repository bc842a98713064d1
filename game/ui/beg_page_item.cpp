// A bag page: its slots and which copies they show.
#include "game/ui/beg_page_item.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/object_pool.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/ui/util.h"

namespace curio {

// Shows one page-sized window of a room's copies, treated as a single running list over kinds and
// levels. The constructor collects the slots row by row, fixes the page's range (page 2 covers 30
// to 44) and calls Refresh, which recounts the copies and fills the slots. The list of kinds is
// kept from construction, while counts are read afresh at each Refresh.
BegPageItem::BegPageItem(engine::GameObject* itemGO, int roomIndex, int pageIndex)
    : itemGO_(itemGO),
      roomIndex_(roomIndex),
      pageIndex_(pageIndex),
      pageItemIndexLow_(kPageSize * pageIndex),
      pageItemIndexHigh_(kPageSize * pageIndex + kPageSize - 1),
      kinds_(ItemMgr::Instance().GetListByRoomIndex(roomIndex)) {
  if (itemGO == nullptr) return;
  pageRect_ = engine::Ref<engine::RectTransform>(itemGO->get_component<engine::RectTransform>());
  pageRoot_ = engine::Ref<engine::Transform>(UiUtil::GetChildControl<engine::Transform>(itemGO, "page"));
  if (engine::Transform* page = pageRoot_.get()) {
    std::size_t n = 0;
    for (engine::Transform* row : page->children()) n += row->child_count();
    showItemList_.reserve(n);
    for (engine::Transform* row : page->children())
      for (engine::Transform* s : row->children())
        showItemList_.emplace_back(&s->game_object(), nullptr, false);
  }
  if (static_cast<int>(showItemList_.size()) < kPageSize)
    engine::Log::error(fmt::format("BegPage: {} slots, {} needed", showItemList_.size(), kPageSize));
  Refresh();
}

void BegPageItem::Refresh() {
  for (ShowRoomItem& s : showItemList_) s.Reset();
  const int slots = static_cast<int>(showItemList_.size());
  // Position in the running list of the next copy; it advances over earlier pages too.
  int r = 0;
  for (ItemInfo* kind : kinds_) {
    if (r > pageItemIndexHigh_) break;
    for (int level = 1; level <= ItemInfo::MAX_LEVEL && r <= pageItemIndexHigh_; ++level) {
      const int count = kind->GetCount(level);
      // Copies before this page are only counted.
      const int first = std::max(r, pageItemIndexLow_);
      // On page 1 (15 to 29), 12 copies at r = 0 give 15 to 11, so nothing is laid. The next 5, at
      // r = 12, give 15 to 16 and fill slots 0 and 1.
      const int last = std::min(r + count - 1, pageItemIndexHigh_);
      for (int i = first; i <= last; ++i) {
        const int at = i - pageItemIndexLow_;
        // A page object with too few slots drops the surplus copies instead of writing past the
        // list.
        if (at < slots) showItemList_[static_cast<std::size_t>(at)].SetItem(kind, level);
      }
      // A negative count must not move the position back.
      r += std::max(count, 0);
    }
  }
}

// Slots are cleared before recycling because they refer to objects inside the page, which the pool
// may hand out again.
void BegPageItem::ClearData() {
  for (ShowRoomItem& s : showItemList_) {
    s.Clear();
    s.ResetFollow();
  }
  showItemList_.clear();
  if (engine::GameObject* go = itemGO_.get()) ObjectPool::Instance().Recycle(go, true);
}

engine::GameObject* BegPageItem::GetFirstItem() const {
  return showItemList_.empty() ? nullptr : showItemList_.front().GetFirstItem();
}

ShowRoomItem* BegPageItem::GetHit(const engine::GameObject* object) {
  for (ShowRoomItem& s : showItemList_)
    if (s.CheckHit(object)) return &s;
  return nullptr;
}

}  // namespace curio
