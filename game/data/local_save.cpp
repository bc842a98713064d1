// LocalSave: typed reads and writes through the process-wide preferences store.
#include "game/data/local_save.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/data/util.h"

namespace curio {
namespace {
// Reads and writes saved values by key, using the store's own int, float and string types where
// they fit and text in SaveCodec's formats for money, 64-bit numbers and lists. The checked
// readers log a bad value and return a usable one without correcting what is stored, so the same
// message returns on each read until something writes the key. The store is fetched on each call
// and no reference to it is kept.
engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Store().get_int(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { Store().set_int(key, value); }

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
  return Store().get_float(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) { Store().set_float(key, value); }

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().get_string(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().set_string(key, value); }

// Only a stored 1 reads as true; any other number, such as 2, reads as false.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
  return Store().get_int(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) { Store().set_int(key, value ? 1 : 0); }

bool LocalSave::HasKey(std::string_view key) { return Store().has(key); }
void LocalSave::DeleteAll() { Store().delete_all(); }

// Clamps to the nearer bound: with 0 to 5, a stored 9 gives 5 and a stored -2 gives 0. The default
// passes through the same check, so it should lie within the bounds, and lo must not exceed hi.
int LocalSave::GetIntIn(std::string_view key, int defaultValue, int lo, int hi) {
  const int v = GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  const int fixed = v < lo ? lo : hi;
  engine::Log::error(
      fmt::format("Saved value \"{}\" = {} lies outside {} to {}; using {}", key, v, lo, hi, fixed));
  return fixed;
}

// The default is text and is parsed like a stored amount, so a malformed default also ends in the
// error and 0, not in the default.
double LocalSave::GetMoney(std::string_view key, std::string_view defaultText) {
  const std::string text = Store().get_string(key, defaultText);
  double value = 0.0;
  if (Util::ParseDouble(text, value)) return value;
  // The reason as TryDoubleParse words it, after the key; a huge value is cut.
  engine::Log::error(fmt::format("Saved money \"{}\" = {} Error:{} Using 0.", key, SaveCodec::Shown(text),
                                 Util::DoubleParseError(text)));
  return 0.0;
}

double LocalSave::GetMoneyAtLeastZero(std::string_view key, std::string_view defaultText) {
  const double v = GetMoney(key, defaultText);
  // Written as v >= 0 so that a NaN, which fails every comparison, would also be turned into 0.
  if (v >= 0.0) return v;
  engine::Log::error(fmt::format("Saved money \"{}\" = {} is negative; using 0", key, v));
  return 0.0;
}

void LocalSave::SetMoney(std::string_view key, double value) {
  std::optional<std::string> text = SaveCodec::FormatMoney(value);
  if (!text) {
    // Writing it would replace the player's last good amount with text nobody can read back.
    engine::Log::error(
        fmt::format("Refused to store \"{}\": {} is not an amount; the stored value stays", key, value));
    return;
  }
  // Reached only with text that FormatMoney produced, which keeps the key readable by GetMoney.
  Store().set_string(key, *text);
}

std::int64_t LocalSave::GetInt64(std::string_view key, std::int64_t defaultValue) {
  // An absent key is answered before parsing, so having no value yet is not treated as malformed
  // text.
  if (!Store().has(key)) return defaultValue;
  return SaveCodec::ParseInt64(key, Store().get_string(key, {}), defaultValue);
}
// Kept as text because the value may not fit the int that SetInt takes.
void LocalSave::SetInt64(std::string_view key, std::int64_t value) {
  Store().set_string(key, SaveCodec::FormatInt64(value));
}

// The range check also covers the default: with an absent key and a default of -1, the error is
// logged and -1 is still returned. A caller using a negative default as a marker gets that marker
// back.
std::int64_t LocalSave::GetTimeStamp(std::string_view key, std::int64_t defaultValue) {
  const std::int64_t v = GetInt64(key, defaultValue);
  if (v >= 0 && v <= kMaxTimeStamp) return v;
  engine::Log::error(fmt::format("Saved time stamp \"{}\" = {} lies outside the years 1970 to 9999; using {}",
                                 key, v, defaultValue));
  return defaultValue;
}

// The default is list text in the stored format and goes through the same parser as a saved list.
std::vector<int> LocalSave::GetIntList(std::string_view key, std::string_view defaultText) {
  return SaveCodec::ParseIntList(key, Store().get_string(key, defaultText));
}
void LocalSave::SetIntList(std::string_view key, std::span<const int> values) {
  Store().set_string(key, SaveCodec::JoinIntList(values));
}

// An absent key hands empty text to the parser, so there is no separate default for sale lists.
std::vector<SaleEntry> LocalSave::GetSaleList(std::string_view key) {
  return SaveCodec::ParseSaleList(key, Store().get_string(key, {}));
}
void LocalSave::SetSaleList(std::string_view key, std::span<const SaleEntry> entries) {
  Store().set_string(key, SaveCodec::FormatSaleList(entries));
}

}  // namespace curio
