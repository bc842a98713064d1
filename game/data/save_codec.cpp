// Encodings of saved values. Readers never throw: bad text is logged and read as the default.
#include "game/data/save_codec.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "game/data/util.h"

namespace curio {
namespace {

// Calls f once per part, with views into text rather than copies. N separators give N + 1 calls:
// "4//12" gives "4", "" and "12", and empty text gives one empty part, which is why the list
// parsers return early on empty text.
template <class F>
void ForEachPart(std::string_view text, char sep, F&& f) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      f(text.substr(start));
      return;
    }
    f(text.substr(start, pos - start));
    // After a trailing separator start equals text.size(); find then fails and substr still gives
    // a valid empty part, so the loop ends.
    start = pos + 1;
  }
}

}  // namespace

std::string SaveCodec::Shown(std::string_view text) {
  constexpr std::size_t kMax = 200;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

std::optional<std::string> SaveCodec::FormatMoney(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::round(value);  // halves go away from zero
  // Catches negative zero too: -0.4 rounds to -0.0, which equals 0.0 but would print as "-0".
  if (r == 0.0) return std::string("0");
  return fmt::format("{:.0f}", r);
}

std::string SaveCodec::FormatInt64(std::int64_t value) { return std::to_string(value); }

std::int64_t SaveCodec::ParseInt64(std::string_view key, std::string_view text, std::int64_t fallback) {
  // Util takes a long long by reference, and std::int64_t is plain long on some platforms, so the
  // value goes through a local.
  long long v = 0;
  if (Util::ParseInt64(text, v)) return v;
  engine::Log::error(fmt::format("Saved value \"{}\" is not a 64-bit decimal number: \"{}\"; using {}", key,
                                 SaveCodec::Shown(text), fallback));
  return fallback;
}

std::string SaveCodec::JoinIntList(std::span<const int> values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back('/');
    out += std::to_string(values[i]);
  }
  return out;
}

std::vector<int> SaveCodec::ParseIntList(std::string_view key, std::string_view text) {
  std::vector<int> out;
  if (text.empty()) return out;
  // Bad entries are counted so that a damaged list logs one line: "4/x/12" gives {4, 0, 12} and "1
  // of 3".
  int bad = 0;
  ForEachPart(text, '/', [&](std::string_view part) {
    int v = 0;
    if (!Util::ParseInt(part, v)) {
      ++bad;
      v = 0;
    }
    out.push_back(v);
  });
  if (bad > 0) {
    engine::Log::error(
        fmt::format("Saved list \"{}\" = \"{}\": {} of {} entries are not decimal integers and read as 0",
                    key, SaveCodec::Shown(text), bad, out.size()));
  }
  return out;
}

std::string SaveCodec::FormatSaleList(std::span<const SaleEntry> entries) {
  std::string out;
  for (const SaleEntry& e : entries) {
    out += std::to_string(e.index);
    out.push_back(',');
    out += engine::float_to_text(e.price);
    out.push_back('/');
  }
  return out;
}

std::vector<SaleEntry> SaveCodec::ParseSaleList(std::string_view key, std::string_view text) {
  std::vector<SaleEntry> out;
  if (text.empty()) return out;
  ForEachPart(text, '/', [&](std::string_view part) {
    std::string_view fields[2];
    int count = 0;
    ForEachPart(part, ',', [&](std::string_view f) {
      // Fields past the second are counted but not stored, so "3,125,9" reads as index 3, price
      // 125.
      if (count < 2) fields[count] = f;
      ++count;
    });
    if (count < 2) return;  // the empty part after the last "/"
    SaleEntry e;
    // A bad entry can be dropped without a 0 in its place, unlike in ParseIntList, because each
    // entry carries its own index and its position means nothing.
    if (!Util::ParseInt(fields[0], e.index) || !Util::ParseDouble(fields[1], e.price) ||
        !std::isfinite(e.price)) {
      engine::Log::error(fmt::format("Saved sale list \"{}\": entry \"{}\" does not parse and is left out",
                                     key, SaveCodec::Shown(part)));
      return;
    }
    out.push_back(e);
  });
  return out;
}

}  // namespace curio
