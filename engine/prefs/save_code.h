// The whole saved state as a text code that survives copy and paste: a header line naming the
// format ("CURIO-SAVE-1"), then base64url lines of the entries and a CRC-32 over them, so a
// damaged, cut or foreign code is told apart from a good one before anything is changed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_cache.h"

namespace engine {

using SaveEntries = std::vector<std::pair<std::string, PrefsValue>>;

inline constexpr int kSaveCodeVersion = 1;
inline constexpr std::size_t kMaxSaveCodeBytes = 16u << 20;

// Entries in the order given (sort them for a stable code).
std::string encode_save_code(const SaveEntries& entries);

enum class SaveCodeFault { None, Foreign, Newer, Damaged, TooLong };

struct DecodedSave {
  bool ok = false;
  SaveCodeFault fault = SaveCodeFault::None;
  int version = 0;    // the format of a newer code
  std::string error;  // why it was refused, a sentence for the player
  SaveEntries entries;
};
// Whitespace anywhere (line breaks of a pasted code) is ignored. Refuses a text that is no
// Curio save code, one of a newer format, and one whose checksum or structure is damaged.
DecodedSave decode_save_code(std::string_view text);

}  // namespace engine
