/*
 * Holds the battery saver switch, the count of undrawn frames and a draw request that stays set
 * until take_draw_request reads and clears it, so repeated requests before one take count once.
 */
#include "engine/core/frame_policy.h"

namespace engine {
namespace {

struct State {
  bool saver = false;
  // Starts true, so the first take asks for a draw.
  bool draw_requested = true;
  std::uint64_t skipped = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void FramePolicy::set_battery_saver(bool on) {
  state().saver = on;
  state().draw_requested = true;
}
bool FramePolicy::battery_saver() { return state().saver; }
std::uint64_t FramePolicy::skipped() { return state().skipped; }
void FramePolicy::count_skipped() { ++state().skipped; }
void FramePolicy::request_draw() { state().draw_requested = true; }
bool FramePolicy::take_draw_request() {
  const bool r = state().draw_requested;
  state().draw_requested = false;
  return r;
}

}  // namespace engine
