// Parses the tab-separated reference tables and turns their rows into records.
//
// Text format: line 1 describes the table (not read), line 2 holds the field names, every
// later line is one record; cells are separated by tabs and trimmed of blanks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "game/data/d2_table.h"
#include "game/data/enum_names.h"
#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"
#include "game/data/util.h"

namespace curio {

// A text resource as the asset loader hands it over: its name (the last path segment,
// "item" for "refdata/item") and its text.
struct TextResource {
  std::string_view name;
  std::string_view text;
};

class D2TableMgr {
 public:
  // nullptr (absent resource) gives an empty table; otherwise LoadTableByText with the
  // resource's name as the table name.
  static D2Table LoadTable(const TextResource* tableText, int fieldLine, int contentLine);

  // Errors are logged and parsing goes on where it can:
  //  "ParseTable fieldCnt null(fieldLine: {0}), name: {1}"  a record line before any field line
  //  "ParseTable fieldCnt <= 0, name:{0}"                    a field line without field names
  //  "这是一个空行,表:{0} , 行:{1}"                          a one-cell line in a wider table
  //  "ParseTable repeated first cell ..."                    the later line replaces the earlier
  static D2Table LoadTableByText(std::string_view tableName, std::string_view text, int fieldLine,
                                 int contentLine);

  // Every row in reading order becomes a record; the line counter starts at 3 and counts rows.
  template <class TKey, class TValue>
  static bool LoadByTable(RefCache<TKey, TValue>& cache, const D2Table& tableInfo) {
    int line = 3;
    for (const D2Table::Entry& e : tableInfo) LoadGenericLineBySelf(cache, e.row, line++);
    return true;
  }

  // One row to one record, stored under the value of its key column; a key already present
  // is replaced (the last row with a key wins).
  template <class TKey, class TValue>
  static void LoadGenericLineBySelf(RefCache<TKey, TValue>& cache, const TableRow& row, int line) {
    auto record = std::make_unique<TValue>();
    const std::string* keyText = row.Find(record->GetFirstKeyName());
    TKey key = KeyFromText<TKey>(keyText);
    record->LoadByLine(row, line);
    RefBase::ClearData();
    cache.Set(key, std::move(record));
  }

 private:
  template <class TKey>
  static TKey KeyFromText(const std::string* text) {
    if constexpr (std::is_same_v<TKey, int>) {
      int v = 0;
      if (text == nullptr || !Util::ParseInt(*text, v)) return 0;
      return v;
    } else if constexpr (std::is_same_v<TKey, std::string>) {
      return text == nullptr ? std::string{} : *text;
    } else if constexpr (std::is_enum_v<TKey>) {
      if (text == nullptr) return TKey{};
      return EnumParse<TKey>(*text, /*ignore_case=*/true).value_or(TKey{});
    } else {
      return TKey{};
    }
  }
};

}  // namespace curio
