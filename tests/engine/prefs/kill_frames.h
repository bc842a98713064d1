// The stream of frames the kill test's writer plays, and the check that a reopened store holds
// exactly the state after one of them. Shared by the writer tool and the test.
#pragma once

#include <string>

#include "engine/prefs/prefs_store.h"

namespace curio_test {

constexpr int kKillHistorySlots = 256;
constexpr int kKillCounters = 7;

inline std::string kill_slot_key(int slot) { return "h" + std::to_string(slot); }
inline std::string kill_counter_key(int i) { return "k" + std::to_string(i); }

// Frame f (from 1) writes twelve values of all three kinds, overwrites older ones, and sets
// or deletes one key, like a game frame would.
inline void write_kill_frame(engine::PrefsStore& store, int f) {
  store.set_int("frame", f);
  for (int i = 0; i < kKillCounters; ++i) store.set_int(kill_counter_key(i), f * kKillCounters + i);
  store.set_float("half", static_cast<float>(f) * 0.5f);
  store.set_string("text", "frame " + std::to_string(f) + std::string(static_cast<std::size_t>(f % 97), '.'));
  store.set_int(kill_slot_key(f % kKillHistorySlots), f);
  if (f % 2) {
    store.set_int("odd", f);
  } else {
    store.delete_key("odd");
  }
}

// Empty when the store holds exactly the state after frame f (0: nothing written yet).
inline std::string check_kill_frame(const engine::PrefsStore& store, int f) {
  auto fail = [&](const std::string& what) { return "after frame " + std::to_string(f) + ": " + what; };
  if (store.get_int("frame", 0) != f) return fail("frame is " + std::to_string(store.get_int("frame", 0)));
  if (f == 0) return store.has("text") ? fail("values without a frame") : "";
  for (int i = 0; i < kKillCounters; ++i)
    if (store.get_int(kill_counter_key(i), -1) != f * kKillCounters + i) return fail(kill_counter_key(i));
  if (store.get_float("half", -1.f) != static_cast<float>(f) * 0.5f) return fail("half");
  if (store.get_string("text", "") !=
      "frame " + std::to_string(f) + std::string(static_cast<std::size_t>(f % 97), '.'))
    return fail("text");
  if (f % 2 ? store.get_int("odd", -1) != f : store.has("odd")) return fail("odd");
  for (int slot = 0; slot < kKillHistorySlots; ++slot) {
    // The last frame up to f that wrote this slot, if any.
    int last = f - ((f - slot) % kKillHistorySlots + kKillHistorySlots) % kKillHistorySlots;
    if (last < 1) {
      if (store.has(kill_slot_key(slot))) return fail(kill_slot_key(slot) + " written too early");
    } else if (store.get_int(kill_slot_key(slot), -1) != last) {
      return fail(kill_slot_key(slot) + " is " + std::to_string(store.get_int(kill_slot_key(slot), -1)) +
                  ", not " + std::to_string(last));
    }
  }
  return "";
}

}  // namespace curio_test
