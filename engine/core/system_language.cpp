#include "engine/core/system_language.h"

#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

std::string language_of_locale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "C" and "POSIX" name no language.
  if (code.size() < 2 || code.size() > 3 || code == "posix") return "";
  return code;
}

std::string system_language() {
#ifdef __EMSCRIPTEN__
  char buf[32] = {0};
  EM_ASM(
      {
        var l = (typeof navigator != = 'undefined' && navigator.language) ? navigator.language : '';
        stringToUTF8(l, $0, 32);
      },
      buf);
  return language_of_locale(buf);
#else
  // The same precedence as the C library: LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE may
  // list several ("de:en"); its first entry wins when set.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v == nullptr || *v == '\0') continue;
    std::string code = language_of_locale(v);
    if (!code.empty()) return code;
  }
  return "";
#endif
}

}  // namespace engine
