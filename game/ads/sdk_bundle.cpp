// SDKBundle: the bundle's interstitial setting and the game's custom analytics events.
#include "game/ads/sdk_bundle.h"

#include <fmt/format.h>

#include "engine/ads/analytics.h"
#include "engine/core/log.h"

namespace curio {
namespace {
// Holds the interstitial interval as one process-wide value and turns an event name with integer
// values into a single design event identifier. AdManager reads the interval on each tick, so a
// new value takes effect without any notification.
float g_interIntervalTime = SDKBundle::kDefaultInterIntervalTime;
}  // namespace

float SDKBundle::GetInterIntervalTime() { return g_interIntervalTime; }
// Stored unchecked; zero or less makes the next interstitial ready on the first tick after a
// reset.
void SDKBundle::SetInterIntervalTime(float seconds) { g_interIntervalTime = seconds; }

std::string SDKBundle::EventId(std::string_view eventName, std::span<const int> values) {
  std::string id(eventName);
  for (int v : values) {
    id.push_back(':');
    id += std::to_string(v);
  }
  return id;
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, std::span<const int> values) {
  // Going over the limit is only logged: the identifier below still carries all the values.
  if (values.size() > static_cast<std::size_t>(kMaxEventValues)) {
    engine::Log::error(
        fmt::format("Event Error: More than  {0} events count, please use other methods!", kMaxEventValues));
  }
  engine::Analytics::current().design_event(EventId(eventName, values));
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, std::initializer_list<int> values) {
  // The span points into the initializer list's own array, which lives until the call ends; the
  // values are copied into the identifier before that.
  TrackCustomEvent(eventName, std::span<const int>(values.begin(), values.size()));
}

}  // namespace curio
