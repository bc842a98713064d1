// The user's language as the platform reports it: navigator.language in the browser, the
// locale variables natively. Lower-case two-letter code ("de" from "de-AT" or "de_DE.UTF-8"),
// "" when unknown.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string system_language();
// The language code of a locale text such as "es-MX", "de_DE.UTF-8" or "C"; "" for none.
std::string language_of_locale(std::string_view locale);

}  // namespace engine
