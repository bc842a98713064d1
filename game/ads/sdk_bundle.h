// The game's entry to the advertising and analytics bundle: its settings and its custom events.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace curio {

class SDKBundle {
 public:
  // Minimum seconds between two interstitials (the bundle's setting).
  static float GetInterIntervalTime();
  static void SetInterIntervalTime(float seconds);
  static constexpr float kDefaultInterIntervalTime = 60.f;

  // Reports the design event eventName followed, per value in order, by ":" and the value
  // ("ShowItem" with 101 and 2 gives "ShowItem:101:2"; no values give the bare name). More than
  // four values log "Event Error: More than  4 events count, please use other methods!" and the
  // event is reported all the same.
  static void TrackCustomEvent(std::string_view eventName, std::span<const int> values);
  static void TrackCustomEvent(std::string_view eventName, std::initializer_list<int> values = {});

  // The identifier TrackCustomEvent reports.
  static std::string EventId(std::string_view eventName, std::span<const int> values);

  static constexpr int kMaxEventValues = 4;
};

}  // namespace curio
