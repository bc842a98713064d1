// Time stamps from the UTC clock.
#include "game/economy/time_mgr.h"

#include "engine/core/clock.h"

namespace curio {

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
  const std::int64_t ms = engine::UtcClock::now_ms();
  if (!bflag) return ms;
  // Whole seconds, nearest, a tie (exactly 500 ms) to the even second.
  std::int64_t q = ms / 1000;
  std::int64_t r = ms % 1000;
  if (r < 0) {
    r += 1000;
    --q;
  }
  if (r > 500 || (r == 500 && (q % 2 != 0))) ++q;
  return q;
}

}  // namespace curio
