// The reference table text parser.
#include "game/data/d2_table_mgr.h"

#include <fmt/format.h>

namespace curio {
namespace {

// Turns tab-separated text into a D2Table in one pass: lines are cut at line feeds and numbered,
// the field line supplies the column names, and lines from contentLine on become rows. The field
// line has to come before the first record, because each row is shaped to its column count.
// Splitting and trimming work on views into the source text; strings are made only for what the
// table keeps.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Gives at least one part, and empty cells keep their place: "a<tab><tab>b" yields "a", "" and
// "b", so later columns do not shift.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = line.find('\t', start);
    if (pos == std::string_view::npos) {
      parts.push_back(line.substr(start));
      return parts;
    }
    parts.push_back(line.substr(start, pos - start));
    start = pos + 1;
  }
}

}  // namespace

D2Table D2TableMgr::LoadTable(const TextResource* tableText, int fieldLine, int contentLine) {
  if (tableText == nullptr) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

D2Table D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view text, int fieldLine,
                                    int contentLine) {
  D2Table table;
  std::shared_ptr<std::vector<std::string>> fields;
  int number = 0;
  std::size_t start = 0;
  // The bound includes text.size() so that a start at the very end is still handled; without a
  // final line feed, end becomes text.size() and start then passes it, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;  // two line feeds in a row give no line at all
    ++number;
    // A line holding only a carriage return lands here and counts, while a truly empty one does
    // not. In files with CRLF endings a blank line therefore moves the numbers of the lines after
    // it.
    if (Trim(line).empty()) continue;  // blank, but it keeps its number

    if (number == fieldLine) {
      const std::vector<std::string_view> names = SplitTabs(line);
      if (names.empty()) {
        engine::Log::error(fmt::format("ParseTable fieldCnt <= 0, name:{0}", tableName));
        return table;
      }
      // One list shared by all rows of the table through the shared_ptr, so a row copied out of
      // the table keeps its field names alive.
      fields = std::make_shared<std::vector<std::string>>();
      for (std::string_view n : names) {
        std::string name(Trim(n));
        for (const std::string& earlier : *fields)
          if (!name.empty() && earlier == name)
            engine::Log::error(fmt::format(
                "ParseTable repeated field \"{0}\", name: {1}; the first column is read", name, tableName));
        // Unnamed columns are kept as empty names, since position is what ties a name to its cell.
        fields->push_back(std::move(name));
      }
      continue;
    }
    if (number < contentLine) continue;

    if (!fields) {
      engine::Log::error(
          fmt::format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName));
      // Rows need the field list, so the table returned here is still empty.
      return table;
    }
    const std::vector<std::string_view> cells = SplitTabs(line);
    // A lone cell is a valid record when the table has just one column, hence the second test.
    if (cells.size() <= 1 && cells.size() < fields->size()) {
      engine::Log::error(fmt::format("这是一个空行,表:{0} , 行:{1}", tableName, number));
      continue;
    }
    std::vector<std::string> row;
    row.reserve(fields->size());
    // Each row gets exactly one cell per field: with three fields, "7<tab>cup" is stored as "7",
    // "cup" and "", and a fourth cell would be dropped.
    for (std::size_t i = 0; i < fields->size(); ++i)
      row.emplace_back(i < cells.size() ? Trim(cells[i]) : std::string_view{});
    // The key is the raw cell while the stored cell is trimmed, so "7" and "7 " count as different
    // rows here.
    std::string key(cells[0]);
    if (!table.Add(key, TableRow(fields, std::move(row)))) {
      engine::Log::error(
          fmt::format("ParseTable repeated first cell \"{0}\", table: {1}, line: {2}; this line "
                      "replaces the earlier one",
                      Trim(key), tableName, number));
    }
  }
  return table;
}

}  // namespace curio
