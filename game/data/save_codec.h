// Text encodings of the values kept in the preferences store: money, 64-bit time stamps,
// "/"-joined int lists and the sale list. Pure functions, so parsers can be fuzzed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace curio {

// One listing of the sell room: a sundry Index and its asking price.
struct SaleEntry {
  int index = 0;
  double price = 0.0;
  bool operator==(const SaleEntry&) const = default;
};

class SaveCodec {
 public:
  // A stored text as error lines show it: cut at 200 characters (with "..."); the key says
  // where to look.
  static std::string Shown(std::string_view text);

  // Custom format "0": no decimals, no group separators, ties rounded away from zero
  // (2.5 -> "3", -2.5 -> "-3"). Negative zero prints "0". nullopt for NaN or infinity,
  // which have no text the reader could take back.
  static std::optional<std::string> FormatMoney(double value);

  static std::string FormatInt64(std::int64_t value);
  // Strict: a value that is not a decimal 64-bit integer logs an error naming key and text and
  // gives fallback.
  static std::int64_t ParseInt64(std::string_view key, std::string_view text, std::int64_t fallback = 0);

  // "4/0/12"; the empty list gives "".
  static std::string JoinIntList(std::span<const int> values);
  // Splits at every "/". An entry that is not a decimal int (an empty one included) logs an
  // error naming key and text and reads as 0, so the list keeps its length. The empty text
  // is no list at all and gives an empty vector without a message.
  static std::vector<int> ParseIntList(std::string_view key, std::string_view text);

  // "3,125/7,40.5/": every entry ends with "/"; the price in the shortest text that reads
  // back as the same double.
  static std::string FormatSaleList(std::span<const SaleEntry> entries);
  // Splits at "/", each part at ","; parts with fewer than two fields are skipped quietly
  // (the empty one after the last "/"). A part whose index or price does not parse logs an
  // error naming key and text and is left out.
  static std::vector<SaleEntry> ParseSaleList(std::string_view key, std::string_view text);
};

}  // namespace curio
