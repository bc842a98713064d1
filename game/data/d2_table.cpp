// Parsed table storage: rows in reading order with a look-up by first cell.
#include "game/data/d2_table.h"

#include <utility>

namespace curio {
namespace {
// Stores a parsed table as a vector of rows in reading order plus a hash index from key to row
// position. The rows share one list of field names, and a cell is found by matching a name's
// position in that list. This shared empty list lets a row without fields still return a valid
// reference.
const std::vector<std::string>& NoFields() {
  static const std::vector<std::string> none;
  return none;
}
}  // namespace

TableRow::TableRow(std::shared_ptr<const std::vector<std::string>> fields, std::vector<std::string> cells)
    : fields_(std::move(fields)), cells_(std::move(cells)) {}

const std::vector<std::string>& TableRow::fields() const { return fields_ ? *fields_ : NoFields(); }

// A linear scan in column order, so the first of two columns with the same name wins. The second
// bound keeps a row with fewer cells than fields from being read past its end.
const std::string* TableRow::Find(std::string_view field) const {
  if (!fields_) return nullptr;
  const std::vector<std::string>& names = *fields_;
  for (std::size_t i = 0; i < names.size() && i < cells_.size(); ++i)
    if (names[i] == field) return &cells_[i];
  return nullptr;
}

bool D2Table::Add(std::string key, TableRow row) {
  // The row count is the position the new row is about to take. A repeated key keeps its old
  // position: adding a, b, a leaves two rows, with the second a's cells at position 0.
  auto [it, added] = index_.try_emplace(key, rows_.size());
  if (added) {
    rows_.push_back(Entry{std::move(key), std::move(row)});
  } else {
    rows_[it->second].row = std::move(row);
  }
  return added;
}

// The pointer refers into the row vector, so a later Add of a new key may invalidate it.
const TableRow* D2Table::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &rows_[it->second].row;
}

}  // namespace curio
