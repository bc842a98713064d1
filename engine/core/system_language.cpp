#include "engine/core/system_language.h"

#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

EM_JS(void, curio_navigator_language, (char* buf, int size), {
  var l = "";
  try {
    l = String(navigator.language || "");
  } catch (e) {
    l = "";
  }
  stringToUTF8(l, buf, size);
});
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
  curio_navigator_language(buf, static_cast<int>(sizeof buf));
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
