// Per-record save keys.
#include "game/data/save_key.h"

#include <fmt/format.h>

namespace curio {

std::string SaveKey::ForName(std::string_view constant, std::string_view name) {
  std::string key(constant);
  key.push_back('_');
  key += name;
  return key;
}

std::string SaveKey::ForIndex(std::string_view constant, int index) {
  return fmt::format("{0}_{1}", constant, index);
}

// The underscore belongs to the literal here, so index 3 gives "BoostBackpack_3".
std::string SaveKey::BoostBackpack(int index) { return "BoostBackpack_" + std::to_string(index); }

// The text EnumName gives is part of the stored key: if it changes for a type, times saved under
// the old text are no longer found.
std::string SaveKey::BoostTotalTime(BoostType type) {
  return "BoostTotalTime_" + std::string(EnumName(type));
}

std::string SaveKey::BoostLastTime(BoostType type) { return "BoostLastTime_" + std::string(EnumName(type)); }

}  // namespace curio
