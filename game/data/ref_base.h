// Base of every reference record: reads typed fields from the table row being loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/d2_table.h"
#include "game/data/enum_names.h"

namespace curio {

class RefBase {
 public:
  RefBase() = default;
  virtual ~RefBase() = default;
  RefBase(const RefBase&) = delete;
  RefBase& operator=(const RefBase&) = delete;

  // Number of the row as the loader counted it (the first record row is 3).
  int line = 0;

  // The row being read: set by LoadByLine, cleared by ClearData. Getters read only this row.
  static const TableRow* lineValue;
  static void ClearData() { lineValue = nullptr; }

  // Name of the key column.
  virtual std::string_view GetFirstKeyName() const { return "refbase"; }
  // Record class name ("RefItem"), used in error lines.
  virtual std::string_view GetTypeName() const { return "RefBase"; }
  // Subclasses call the base first, then read their columns.
  virtual void LoadByLine(const TableRow& row, int lineNumber);

  // Every getter logs the table error (see FieldError) when the row has no such column and
  // answers the empty result.
  // Empty cell or not a decimal int: 0 (the latter also logs the table error with the text).
  int GetInt(std::string_view key) const;
  // Empty cell or not a number ("." as decimal point): 0 (the latter also logs).
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  // "True"/"False" in any case; empty gives false, anything else logs and gives false.
  bool GetBool(std::string_view key) const;
  // Empty cell: the zero value. Otherwise the value of that exact name; a name that matches
  // no value logs the table error with the text and gives the zero value.
  template <class E>
  requires std::is_enum_v<E> E GetEnum(std::string_view key)
  const {
    const std::string* cell = Cell(key);
    if (cell == nullptr || cell->empty()) return static_cast<E>(0);
    if (auto v = EnumParse<E>(*cell)) return *v;
    FieldError(key, *cell);
    return static_cast<E>(0);
  }

 protected:
  // The cell, or nullptr after logging when the column is missing (or no row is being read).
  const std::string* Cell(std::string_view key) const;
  // 表"{0}"：第{1}行第{2}列数据填写错误: {3}
  void FieldError(std::string_view key, std::string_view detail) const;
};

}  // namespace curio
