// Typed field getters of reference records.
#include "game/data/ref_base.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/util.h"

namespace curio {

// Turns the text cells of one table row into typed values. LoadByLine points the shared lineValue
// at the row, the getters fetch their cells through Cell, and text that does not parse goes to
// FieldError and yields zero or false. As lineValue is static, one row is read at a time.
const TableRow* RefBase::lineValue = nullptr;

void RefBase::LoadByLine(const TableRow& row, int lineNumber) {
  // Keeps a pointer, not a copy: the row must outlive the getter calls that follow.
  lineValue = &row;
  line = lineNumber;
}

void RefBase::FieldError(std::string_view key, std::string_view detail) const {
  engine::Log::error(
      fmt::format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", GetTypeName(), line, key, detail));
}

const std::string* RefBase::Cell(std::string_view key) const {
  const std::string* cell = lineValue ? lineValue->Find(key) : nullptr;
  if (cell == nullptr) FieldError(key, {});
  return cell;
}

int RefBase::GetInt(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (cell == nullptr || cell->empty()) return 0;
  int v = 0;
  if (Util::ParseInt(*cell, v)) return v;
  FieldError(key, *cell);
  return 0;
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (cell == nullptr || cell->empty()) return 0.f;
  double v = 0.0;
  if (Util::ParseDouble(*cell, v)) {
    const auto f = static_cast<float>(v);
    // A number too large for a float, or a NaN, fails here and is reported as a table error.
    if (std::isfinite(f)) return f;
  }
  FieldError(key, *cell);
  return 0.f;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = Cell(key);
  return cell == nullptr ? std::string{} : *cell;
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (cell == nullptr || cell->empty()) return false;
  // Folds only ASCII letters, so the locale plays no part.
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  };
  const std::string t = lower(*cell);
  if (t == "true") return true;
  if (t == "false") return false;
  FieldError(key, *cell);
  return false;
}

}  // namespace curio
