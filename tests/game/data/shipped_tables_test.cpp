// The tables shipped in content/refdata: they load cleanly and hold what the game is built for.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "game/data/local_save.h"
#include "game/data/ref_area.h"
#include "game/data/ref_boost.h"
#include "game/data/ref_data_mgr.h"
#include "game/data/ref_item.h"
#include "game/data/ref_shop.h"
#include "game/data/ref_sundries.h"
#include "game/data/ref_units.h"
#include "game/data/save_key.h"
#include "game/frame/singleton.h"

namespace curio {
namespace {

// Loads the real content tables once for the whole suite, then lets each test inspect the shared
// caches and the log captured during that load. Tests must leave the caches as they are, since the
// next one reads the same records. IsSaveKeySafe guards the names that become part of save keys:
// it refuses an empty name and one with a space, a control character, a slash or a comma.
bool IsSaveKeySafe(const std::string& name) {
  // The parameter is unsigned so that bytes of non-ASCII letters count as large values. As a
  // signed char they would be negative and fail the test against the space.
  return !name.empty() && std::none_of(name.begin(), name.end(), [](unsigned char c) {
    return c <= ' ' || c == '/' || c == ',' || c == 0x7f;
  });
}

// The suite-wide functions run without a test object, so the capture and the old root are static
// pointers, created in SetUpTestSuite and deleted in TearDownTestSuite.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    old_root_ = new std::string(engine::Resources::root());
    const char* env = std::getenv("CURIO_CONTENT_DIR");
    // The environment variable can point the suite at another content folder; without it, the one
    // in the source tree is used.
    engine::Resources::set_root(env ? env : CURIO_SOURCE_DIR "/content");
    RefDataMgr::ClearAllCachesForTests();
    // The capture must be in place before InitBasic, or the load's messages would be missed. It
    // stays alive until the suite ends.
    log_ = new engine::LogCapture();
    RefDataMgr::Instance().InitBasic();
  }
  static void TearDownTestSuite() {
    RefDataMgr::ClearAllCachesForTests();
    DropAllSingletonsForTests();
    engine::Resources::set_root(*old_root_);
    delete log_;
    delete old_root_;
  }
  static inline engine::LogCapture* log_ = nullptr;
  static inline std::string* old_root_ = nullptr;
};

TEST_F(ShippedTables, LoadWithoutAnErrorOrWarningLine) {
  EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log_->count(engine::LogLevel::Warning), 0u);
  for (const auto& l : log_->lines()) EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
  EXPECT_TRUE(log_->contains("LoadTable:<item> end !!! cnt:25"));
  EXPECT_TRUE(log_->contains("LoadTable:<area> end !!! cnt:5"));
  EXPECT_TRUE(log_->contains("LoadTable:<boost> end !!! cnt:9"));
}

// The tables must list the kinds room by room, five to a room. For the eighth record i is 7, so
// the room is 7 / 5 + 1 = 2 and the Index 2 * 100 + 2 + 1 = 203.
TEST_F(ShippedTables, HoldTwentyFiveKindsInFiveRoomsWithMorePiecesFurtherIn) {
  ASSERT_EQ(RefItem::cacheMap.size(), 25u);
  std::set<std::string> names;
  int i = 0;
  int lastPieces = 0;
  for (const RefItem& r : RefItem::cacheMap) {
    const int room = i / 5 + 1;
    EXPECT_EQ(r.Index, room * 100 + i % 5 + 1);
    EXPECT_EQ(r.RoomId, room) << r.Index;
    EXPECT_GE(r.PieceCount, 2) << r.Index;
    EXPECT_LE(r.PieceCount, 5) << r.Index;
    // Counts may stay level from one record to the next but never drop, across room borders too.
    EXPECT_GE(r.PieceCount, lastPieces) << r.Index;
    lastPieces = r.PieceCount;
    EXPECT_TRUE(IsSaveKeySafe(r.Name)) << '"' << r.Name << '"';
    // Save keys are built from the name, so two kinds with one name would share their saved
    // progress.
    EXPECT_TRUE(names.insert(r.Name).second) << r.Name;
    ++i;
  }
  // at() takes a position in row order here, not an Index.
  EXPECT_EQ(RefItem::cacheMap.at(0).PieceCount, 2);
  EXPECT_EQ(RefItem::cacheMap.at(24).PieceCount, 5);
}

// Indexes must run from 101 to 105 in row order without a gap. A description has to be a single
// line of text.
TEST_F(ShippedTables, HoldFiveNamedAndDescribedAreas) {
  ASSERT_EQ(RefArea::cacheMap.size(), 5u);
  int index = 101;
  for (const RefArea& a : RefArea::cacheMap) {
    EXPECT_EQ(a.Index, index++);
    EXPECT_FALSE(a.Name.empty());
    EXPECT_FALSE(a.Desc.empty());
    EXPECT_EQ(a.Desc.find('\n'), std::string::npos);
  }
}

TEST_F(ShippedTables, HoldSixToTenPricedSundryKinds) {
  EXPECT_GE(RefSundries::cacheMap.size(), 6u);
  EXPECT_LE(RefSundries::cacheMap.size(), 10u);
  std::set<std::string> names;
  for (const RefSundries& s : RefSundries::cacheMap) {
    EXPECT_GT(s.Price, 0) << s.Name;
    EXPECT_FALSE(s.EnName.empty()) << s.Name;
    EXPECT_TRUE(IsSaveKeySafe(s.Name)) << '"' << s.Name << '"';
    // As with the item kinds, a repeated name is refused.
    EXPECT_TRUE(names.insert(s.Name).second) << s.Name;
  }
}

// No type may repeat and the number of types must equal kBoostTypeCount, which together means
// exactly one row for each type. A multiple of 1 or less would add no gain, so it has to be above
// 1.
TEST_F(ShippedTables, HoldOneBoostRowPerBoostType) {
  std::set<BoostType> types;
  for (const RefBoost& b : RefBoost::cacheMap) {
    EXPECT_TRUE(types.insert(b.BoostType).second) << b.Index;
    EXPECT_GT(b.Multiple, 1.f) << b.Index;
    EXPECT_GT(b.Time, 0) << b.Index;
    EXPECT_FALSE(b.IconStr.empty()) << b.Index;
  }
  EXPECT_EQ(types.size(), static_cast<std::size_t>(kBoostTypeCount));
}

// Ids start at 0 and rise by one, so an id equals its row position. A repeated suffix would make
// two magnitudes look alike.
TEST_F(ShippedTables, HoldUnitSuffixesFromThousandsUpInIdOrder) {
  ASSERT_GE(RefUnits::cacheMap.size(), 10u);
  std::set<std::string> parts;
  int id = 0;
  for (const RefUnits& u : RefUnits::cacheMap) {
    EXPECT_EQ(u.UnitsID, id++);
    EXPECT_FALSE(u.Part.empty());
    EXPECT_TRUE(parts.insert(u.Part).second) << u.Part;
  }
  EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
  EXPECT_FALSE(RefShop::cacheMap.empty());
}

// Reads each kind of key from an empty store and expects the default passed in. The loops build
// the keys from the shipped records, so a newly added row is covered without a change here.
TEST_F(ShippedTables, AFreshStoreReadsEveryRecordKeyAsItsDefaultAndKeepsNoKey) {
  engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
  EXPECT_EQ(LocalSave::GetMoney("Gold", "500"), 500.0);
  EXPECT_EQ(LocalSave::GetMoney("OFFSET_GOLD", "0"), 0.0);
  EXPECT_EQ(LocalSave::GetInt("LINE_LEVEL", 1), 1);
  EXPECT_TRUE(LocalSave::GetBool("FIRST_MIX", true));
  EXPECT_TRUE(LocalSave::GetBool("IS_FIRST_SEARCH", true));
  for (const RefItem& r : RefItem::cacheMap) {
    EXPECT_EQ(LocalSave::GetInt(SaveKey::ForName("ITEM_SHOWING_LEVEL", r.Name), 0), 0);
    EXPECT_FALSE(LocalSave::GetBool(SaveKey::ForName("IS_UNLOCK", r.Name), false));
    // The default is text in the stored form: "0/0/0/0/0" splits into five zeros.
    EXPECT_EQ(LocalSave::GetIntList(SaveKey::ForName("LEVEL_COUNT", r.Name), "0/0/0/0/0"),
              std::vector<int>(5, 0));
  }
  for (const RefArea& a : RefArea::cacheMap)
    EXPECT_FALSE(LocalSave::GetBool(SaveKey::ForIndex("AREA_UNLOCK", a.Index), false));
  for (const RefBoost& b : RefBoost::cacheMap) {
    EXPECT_EQ(LocalSave::GetInt(SaveKey::BoostBackpack(b.Index), 0), 0);
    EXPECT_EQ(LocalSave::GetInt64(SaveKey::BoostTotalTime(b.BoostType), 0), 0);
  }
  // The cast holds because this test installed a MemoryPrefsStore above. Its cache must still be
  // empty: reading a default must not write it back.
  auto& store = static_cast<engine::MemoryPrefsStore&>(engine::PrefsStore::current());
  EXPECT_EQ(store.cache().size(), 0u);
  EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace curio
