// The process-wide advertising layer.
#include "engine/ads/ad_service.h"

#include "engine/ads/simulated_ads.h"

namespace engine {
namespace {

std::unique_ptr<AdService>& slot() {
  static std::unique_ptr<AdService> service = std::make_unique<SimulatedAds>(AdMode::Ok);
  return service;
}

}  // namespace

AdService& AdService::current() { return *slot(); }

// Replacing the service destroys the previous one, so a reference kept from current() dangles
// afterwards. Null installs a fresh simulated service, so current() still has one to return.
void AdService::set_current(std::unique_ptr<AdService> service) {
  slot() = service ? std::move(service) : std::make_unique<SimulatedAds>(AdMode::Ok);
}

}  // namespace engine
