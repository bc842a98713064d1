// A parsed reference table: rows of field name -> cell text, keyed by the raw text of each
// row's first cell, enumerated in reading order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curio {

class TableRow {
 public:
  TableRow() = default;
  TableRow(std::shared_ptr<const std::vector<std::string>> fields, std::vector<std::string> cells);

  // The cell of the column named field; nullptr when the table has no such column.
  const std::string* Find(std::string_view field) const;
  const std::vector<std::string>& fields() const;
  const std::vector<std::string>& cells() const { return cells_; }

 private:
  std::shared_ptr<const std::vector<std::string>> fields_;
  std::vector<std::string> cells_;  // one per field, in column order
};

class D2Table {
 public:
  struct Entry {
    std::string key;  // untrimmed first cell
    TableRow row;
  };

  // Adds a row, or replaces the row already held under key in its place (returns false then).
  bool Add(std::string key, TableRow row);
  const TableRow* Find(std::string_view key) const;

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return rows_.begin(); }
  std::vector<Entry>::const_iterator end() const { return rows_.end(); }

 private:
  std::vector<Entry> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace curio
