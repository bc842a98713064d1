// Behaviour every preferences backend shares, run against memory and SQLite.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "scratch_dir.h"

namespace {

using engine::PrefsStore;

// The name becomes the suffix of the test names through the lambda at the instantiation, so names
// must be unique and hold only letters, digits or underscores. open builds a fresh store for one
// test.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<PrefsStore>(const curio_test::ScratchDir&)> open;
};

const Backend kBackends[] = {
    {"Memory",
     [](const curio_test::ScratchDir&) -> std::unique_ptr<PrefsStore> {
       return std::make_unique<engine::MemoryPrefsStore>();
     }},
    {"Sqlite",
     [](const curio_test::ScratchDir& dir) -> std::unique_ptr<PrefsStore> {
       // The file goes into the test's own directory, so no test sees another's values.
       return engine::SqlitePrefsStore::open(dir / "prefs.db");
     }},
};

class PrefsStoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store = GetParam().open(dir);
    ASSERT_NE(store, nullptr);
  }
  // dir must stay ahead of store: members are destroyed in reverse order, so the store closes its
  // database before the directory under it is removed.
  curio_test::ScratchDir dir;
  std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreContract, AbsentKeysReadAsTheDefaultAndAreNotCreated) {
  EXPECT_EQ(store->get_int("Grade", 7), 7);
  EXPECT_EQ(store->get_float("INCOME_TIME", 1.5f), 1.5f);
  EXPECT_EQ(store->get_string("Gold", "500"), "500");
  // Asked after the reads, so a getter that stored its default would show up here.
  EXPECT_FALSE(store->has("Grade"));
  EXPECT_FALSE(store->has("Gold"));
}

TEST_P(PrefsStoreContract, ValuesReadBackWithTheirKind) {
  store->set_int("max", INT_MAX);
  store->set_int("min", INT_MIN);
  // 0.1f has no exact binary form and is compared exactly below, so a backend that rounds to a few
  // digits fails.
  store->set_float("f", 0.1f);
  store->set_float("big", std::numeric_limits<float>::max());
  store->set_string("empty", "");
  store->set_string("digits", "123");
  store->set_string("utf8", "Vase \xc3\xa9t\xc3\xa9 \"quoted\"");
  store->commit();
  EXPECT_EQ(store->get_int("max", 0), INT_MAX);
  EXPECT_EQ(store->get_int("min", 0), INT_MIN);
  EXPECT_EQ(store->get_float("f", 0.f), 0.1f);
  EXPECT_EQ(store->get_float("big", 0.f), std::numeric_limits<float>::max());
  // has tells a stored empty string from an absent key, and the default "x" below would appear if
  // the two were mixed up.
  EXPECT_TRUE(store->has("empty"));
  EXPECT_EQ(store->get_string("empty", "x"), "");
  EXPECT_EQ(store->get_string("digits", ""), "123");
  EXPECT_EQ(store->get_string("utf8", ""), "Vase \xc3\xa9t\xc3\xa9 \"quoted\"");
}

TEST_P(PrefsStoreContract, AValueOfAnotherKindReadsAsTheDefaultWithAnError) {
  store->set_string("Gold", "500");
  store->set_float("INCOME_TIME", 2.f);
  // Starts after the sets, so the count covers the reads: one error for Gold and one for
  // INCOME_TIME make 2.
  engine::LogCapture log;
  EXPECT_EQ(store->get_int("Gold", 3), 3);
  EXPECT_EQ(store->get_string("INCOME_TIME", "d"), "d");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.contains("\"Gold\""));
}

TEST_P(PrefsStoreContract, ASetReplacesTheValueAndItsKind) {
  store->set_int("k", 1);
  // Commits the int first, so the later set must replace a value already written and not just a
  // pending one.
  store->commit();
  store->set_string("k", "one");
  store->commit();
  EXPECT_EQ(store->get_string("k", ""), "one");
}

TEST_P(PrefsStoreContract, DeleteKeyAndDeleteAllRemoveValues) {
  store->set_int("a", 1);
  store->set_int("b", 2);
  store->commit();
  store->delete_key("a");
  // Deleting an unknown key is accepted and must leave b alone.
  store->delete_key("never-set");
  EXPECT_FALSE(store->has("a"));
  EXPECT_TRUE(store->has("b"));
  store->commit();
  store->delete_all();
  store->set_int("c", 3);  // written after the wipe in the same frame: kept
  store->commit();
  EXPECT_FALSE(store->has("b"));
  EXPECT_EQ(store->get_int("c", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsStoreCurrent, IsAMemoryStoreUntilReplacedAndFlushesTheStoreItReplaces) {
  curio_test::ScratchDir dir;
  PrefsStore::current().set_int("probe", 1);
  EXPECT_EQ(PrefsStore::current().get_int("probe", 0), 1);

  PrefsStore::set_current(engine::SqlitePrefsStore::open(dir / "prefs.db"));
  EXPECT_FALSE(PrefsStore::current().has("probe"));
  PrefsStore::current().set_int("Grade", 4);  // no commit: the replacement must write it
  // Passing nullptr drops the SQLite store, which must write its pending Grade first, and leaves
  // current() with a store that lacks it.
  PrefsStore::set_current(nullptr);
  EXPECT_FALSE(PrefsStore::current().has("Grade"));

  auto reopened = engine::SqlitePrefsStore::open(dir / "prefs.db");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->get_int("Grade", 0), 4);
}

}  // namespace
