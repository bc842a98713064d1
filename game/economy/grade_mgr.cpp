// The player grade, stored on every write.
#include "game/economy/grade_mgr.h"

#include <limits>

#include "game/data/local_save.h"
#include "game/data/ref_item.h"
#include "game/frame/send.h"

namespace curio {

void GradeMgr::Init() {
  // The grade counts the kinds ever repaired: from none to every kind of the item table.
  const int kinds = static_cast<int>(RefItem::cacheMap.size());
  m_curGrade = LocalSave::GetIntIn(GRADE, 0, 0, kinds > 0 ? kinds : std::numeric_limits<int>::max());
}

void GradeMgr::SetCurGrade(int value) {
  m_curGrade = value;
  LocalSave::SetInt(GRADE, value);
  Send::SendMsg(SendType::GradeChange);
}

}  // namespace curio
