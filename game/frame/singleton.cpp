#include "game/frame/singleton.h"

#include <vector>

namespace curio {
namespace {
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

void detail::RegisterSingletonReset(void (*reset)()) { resets().push_back(reset); }

void DropAllSingletonsForTests() {
  // A destructor may touch another singleton and create it anew; loop until none is left.
  while (!resets().empty()) {
    auto pending = std::move(resets());
    resets().clear();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) (*it)();
  }
}

}  // namespace curio
