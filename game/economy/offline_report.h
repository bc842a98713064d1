// What the museum earned while the player was away, for the welcome-back panel: the time away
// (before the cap), the time that counted (the income countdown's cap), the gold credited and
// whether the ticket desk's pot was full. A clock that went back, or forward by more than a
// year, is logged and reported as nothing.
#pragma once

#include <cstdint>

#include "game/frame/payload.h"
#include "game/frame/singleton.h"

namespace curio {

struct OfflineGain {
  std::int64_t away = 0;     // seconds between the stamp and now
  std::int64_t counted = 0;  // seconds paid (away capped by the income countdown)
  double earned = 0.0;       // gold credited to the uncollected pot
  bool potFull = false;      // the pot reached the gold cap
};

class OfflineReport : public Singleton<OfflineReport> {
 public:
  // Shorter absences get no panel.
  static constexpr std::int64_t kMinAway = 60;
  // Longer ones mean a clock set far forward.
  static constexpr std::int64_t kMaxAway = 366LL * 24 * 3600;

  // Must run before the world model registers for OfflineTimeGain (start-up's template
  // features step), so the pot is read before the gain is credited.
  void Init();
  void Clear();

  // A gain worth telling is waiting.
  bool Pending() const { return pending_; }
  const OfflineGain& Last() const { return last_; }
  // The waiting gain, once; afterwards Pending() is false.
  OfflineGain Take();

  void OnGainBefore(Payload objs);
  void OnPotChange(Payload objs);

 private:
  OfflineGain last_;
  double potBefore_ = 0.0;
  bool measuring_ = false;
  std::uint64_t measureFrame_ = 0;
  bool pending_ = false;
  bool registered_ = false;
};

}  // namespace curio
