// The game's typed view of the preferences store (engine::PrefsStore::current()). Every write
// goes to the store at once; the store commits the frame's writes together.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/enum_names.h"
#include "game/data/save_codec.h"

namespace curio {

class LocalSave {
 public:
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);

  // Stored as the integer 1 or 0; reads true exactly when the stored integer is 1.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);

  // Keys given as an enumeration value use the value's name (template features only).
  template <class E>
  requires std::is_enum_v<E>
  static int GetInt(E key, int defaultValue) { return GetInt(EnumName(key), defaultValue); }
  template <class E>
  requires std::is_enum_v<E>
  static void SetInt(E key, int value) { SetInt(EnumName(key), value); }

  static bool HasKey(std::string_view key);
  static void DeleteAll();

  // An int brought into lo..hi: a stored value outside it is logged with its key and read as
  // the nearest end.
  static int GetIntIn(std::string_view key, int defaultValue, int lo, int hi);

  // Money: text in format "0", parsed as Util::TryDoubleParse does; bad text logs an error
  // naming the key (the text cut at 200 characters) and reads 0.
  // A NaN or infinite amount is refused with an error and leaves the stored value as it was.
  static double GetMoney(std::string_view key, std::string_view defaultText);
  static void SetMoney(std::string_view key, double value);
  // Money that cannot be negative: a stored negative amount is logged with its key, reads 0.
  static double GetMoneyAtLeastZero(std::string_view key, std::string_view defaultText);

  // 64-bit time stamps and durations as decimal text. A stored text that does not parse logs
  // an error naming the key and the text and reads as the default.
  static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
  static void SetInt64(std::string_view key, std::int64_t value);

  // Int lists joined by "/". The stored text (or defaultText when absent) goes through
  // SaveCodec::ParseIntList: a bad entry logs and reads 0; an empty text gives an empty list.
  // Time stamps (seconds since 1970): GetInt64, and a value outside 0 to the end of the year
  // 9999 is a data error, logged with the key, that reads as the default, so no arithmetic
  // on a stamp can overflow.
  static constexpr std::int64_t kMaxTimeStamp = 253'402'300'799;
  static std::int64_t GetTimeStamp(std::string_view key, std::int64_t defaultValue = 0);

  static std::vector<int> GetIntList(std::string_view key, std::string_view defaultText);
  static void SetIntList(std::string_view key, std::span<const int> values);

  // The sell room's listings ("3,125/7,40.5/"); absent or empty gives no entries.
  static std::vector<SaleEntry> GetSaleList(std::string_view key);
  static void SetSaleList(std::string_view key, std::span<const SaleEntry> entries);
};

}  // namespace curio
