// The player grade, stored on every write.
#include "game/economy/grade_mgr.h"

#include "game/data/local_save.h"
#include "game/frame/send.h"

namespace curio {

void GradeMgr::Init() { m_curGrade = LocalSave::GetInt(GRADE, 0); }

void GradeMgr::SetCurGrade(int value) {
  m_curGrade = value;
  LocalSave::SetInt(GRADE, value);
  Send::SendMsg(SendType::GradeChange);
}

}  // namespace curio
