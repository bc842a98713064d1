/*
 * Checks that get_text gives an int, a float and a string as plain text, and nullopt for a key
 * that is absent or deleted.
 */
#include <gtest/gtest.h>

#include "engine/prefs/memory_prefs_store.h"

TEST(PrefsStore, ReadsAnyKindAsTextForTools) {
  engine::MemoryPrefsStore store;
  store.set_int("GUIDE_INDEX", 4);
  store.set_float("ratio", 0.5f);
  store.set_string("Gold", "450");
  EXPECT_EQ(store.get_text("GUIDE_INDEX"), "4");
  EXPECT_EQ(store.get_text("ratio"), "0.5");
  EXPECT_EQ(store.get_text("Gold"), "450");
  EXPECT_EQ(store.get_text("missing"), std::nullopt);
  store.delete_key("Gold");
  EXPECT_EQ(store.get_text("Gold"), std::nullopt);
}
