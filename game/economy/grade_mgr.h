// The player grade: the number of item kinds ever repaired, which unlocks map squares.
#pragma once

#include "game/frame/singleton.h"

namespace curio {

class GradeMgr : public Singleton<GradeMgr> {
 public:
  static constexpr const char* GRADE = "Grade";

  void Init();  // reads "Grade" (default 0), no message
  void Clear() {}

  int CurGrade() const { return m_curGrade; }
  // Stores under "Grade", then GradeChange (empty payload).
  void SetCurGrade(int value);

 private:
  int m_curGrade = 0;
};

}  // namespace curio
