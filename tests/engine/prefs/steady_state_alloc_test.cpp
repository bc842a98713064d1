// Once a frame's keys exist, setting them and committing allocates nothing on our side (SQLite
// uses its own allocator, outside this count).
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "scratch_dir.h"

namespace {
// Limits the count to the measured frames; atomic because operator new can run on any thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Replaces the global allocator for the whole program; the default array forms end up here too.
// malloc may give null for 0 bytes, so 1 is asked for instead.
void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Values change from frame to frame while the keys stay. Both Gold strings have 21 characters, so
// a buffer that held one fits the other.
void play_frame(engine::PrefsStore& store, int frame) {
  store.set_int("GUIDE_INDEX", frame % 17);
  store.set_float("INCOME_TIME", static_cast<float>(frame) * 0.016f);
  store.set_string("Gold", frame % 2 ? "125000000000000000000" : "126500000000000000000");  // past SSO
  store.set_int("ITEM_SHOWING_LEVEL_Vase", frame % 5);
  store.commit();
}

TEST(PrefsSteadyState, FramesAllocateNothingOnceTheirKeysExist) {
  curio_test::ScratchDir dir;
  std::unique_ptr<engine::PrefsStore> stores[] = {
      std::make_unique<engine::MemoryPrefsStore>(),
      engine::SqlitePrefsStore::open(dir / "prefs.db"),
  };
  for (auto& store : stores) {
    ASSERT_NE(store, nullptr);
    // Three warm-up frames create the keys and use both Gold strings before counting starts.
    for (int frame = 0; frame < 3; ++frame) play_frame(*store, frame);
    allocations = 0;
    counting = true;
    for (int frame = 3; frame < 300; ++frame) play_frame(*store, frame);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
  }
}

}  // namespace
