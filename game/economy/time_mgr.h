// Wall-clock time stamps from the injectable UTC clock.
#pragma once

#include <cstdint>

#include "game/frame/singleton.h"

namespace curio {

class TimeMgr : public Singleton<TimeMgr> {
 public:
  // Time since 1970-01-01 UTC in seconds (bflag true) or milliseconds, rounded to the nearest
  // value, a tie to the even neighbour.
  static std::int64_t GetTimeStamp(bool bflag);
};

}  // namespace curio
