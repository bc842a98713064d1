// Fuzz target: any text as a reference table, parsed and loaded into record caches.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/d2_table_mgr.h"
#include "game/data/ref_boost.h"
#include "game/data/ref_item.h"
#include "game/data/ref_shop.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  curio_fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curio;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const D2Table table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
  // A row needs a line of its own, so line feeds plus one bound the count.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  FUZZ_CHECK(table.size() <= lines);
  for (const D2Table::Entry& e : table) {
    FUZZ_CHECK(e.row.cells().size() == e.row.fields().size());
    // Comparing addresses proves keys unique: a second row with the same key could not be the one
    // found.
    FUZZ_CHECK(table.Find(e.key) == &e.row);
  }
  RefCache<int, RefItem> items;
  RefCache<int, RefBoost> boosts;
  RefCache<int, RefShop> shop;
  D2TableMgr::LoadByTable(items, table);
  D2TableMgr::LoadByTable(boosts, table);
  D2TableMgr::LoadByTable(shop, table);
  FUZZ_CHECK(items.size() <= table.size() && boosts.size() == items.size() && shop.size() <= table.size());
  // This static pointer would outlive the local table if a load left it set.
  FUZZ_CHECK(RefBase::lineValue == nullptr);
  for (const RefBoost& b : boosts) {
    FUZZ_CHECK(static_cast<int>(b.BoostType) >= 0 && static_cast<int>(b.BoostType) < kBoostTypeCount);
    FUZZ_CHECK(boosts.Find(b.Index) != nullptr);
  }
  return 0;
}
