/*
 * Chooses a language code, reads its table and hands it to engine::TextTable, from which the texts
 * are then answered. Init, SetLanguage and UseLanguage all go through Load, which replaces the
 * table only after the needed file has been read, so a failed switch leaves the current language
 * in place. Only SetLanguage writes the choice to the store.
 */
#include "game/data/text_mgr.h"

#include "engine/core/log.h"
#include "engine/core/system_language.h"
#include "engine/res/resources.h"
#include "engine/ui/text_table.h"
#include "game/data/local_save.h"

namespace curio {
namespace {

bool ReadTable(const std::string& code, engine::TextTable::Map& out) {
  auto json = engine::Resources::load_json("texts/" + code);
  if (!json || !json->is_object() || !json->contains("texts") || !(*json)["texts"].is_object()) {
    engine::Log::error("TextMgr: cannot read the text table texts/" + code + ".json");
    return false;
  }
  for (const auto& [id, value] : (*json)["texts"].items()) {
    if (!value.is_string()) {
      engine::Log::error("TextMgr: text \"" + id + "\" of " + code + " is not a string");
      // One bad entry does not reject the table; its id is just missing, so the English text can
      // stand in.
      continue;
    }
    out.emplace(id, value.get<std::string>());
  }
  return true;
}

}  // namespace

const std::vector<LanguageInfo>& TextMgr::Languages() {
  static const std::vector<LanguageInfo> kLanguages = {
      {"en", "English"}, {"es", "Español"}, {"de", "Deutsch"}};
  return kLanguages;
}

// Compares the whole code, so "de" matches but "de-AT" does not.
bool TextMgr::IsSupported(std::string_view code) {
  for (const auto& l : Languages())
    if (l.code == code) return true;
  return false;
}

void TextMgr::Init() {
  std::string code = LocalSave::GetString(LANGUAGE, "");
  if (!code.empty() && !IsSupported(code)) {
    engine::Log::error("TextMgr: saved language \"" + code + "\" is not shipped; using the system's");
    code.clear();
  }
  if (code.empty()) {
    const std::string system = engine::system_language();
    // The language picked here is not saved, so a player who has made no choice keeps following
    // the system language at later starts.
    code = IsSupported(system) ? system : kDefault;
    engine::Log::info("TextMgr: language " + code + " (system: " + (system.empty() ? "unknown" : system) +
                      ")");
  }
  // If English itself failed there is nothing left to try, so it is not loaded twice.
  if (!Load(code) && code != kDefault) Load(kDefault);
}

bool TextMgr::SetLanguage(std::string_view code) {
  if (!IsSupported(code)) {
    engine::Log::error("TextMgr: no language \"" + std::string(code) + "\"");
    return false;
  }
  if (!Load(std::string(code))) return false;
  // Saved only after the load succeeded, so a language whose table cannot be read is not
  // remembered for the next start.
  LocalSave::SetString(LANGUAGE, code);
  return true;
}

bool TextMgr::UseLanguage(std::string_view code) {
  if (!IsSupported(code)) {
    engine::Log::error("TextMgr: no language \"" + std::string(code) + "\"");
    return false;
  }
  return Load(std::string(code));
}

bool TextMgr::Load(const std::string& code) {
  engine::TextTable::Map english;
  // A missing English table is fatal only when English is the language asked for; another language
  // still loads, with an empty map behind it.
  const bool have_english = ReadTable(kDefault, english);
  if (code == kDefault) {
    if (!have_english) return false;
    engine::TextTable::set(code, std::move(english));
  } else {
    engine::TextTable::Map texts;
    if (!ReadTable(code, texts)) return false;
    engine::TextTable::set(code, std::move(texts), std::move(english));
  }
  language_ = code;
  return true;
}

const std::string& TextMgr::Get(std::string_view id) { return engine::TextTable::get(id); }

// Called from the catch block of Format, a template in the header, which therefore needs no log
// include.
void TextMgr::ReportBadFormat(std::string_view id, const char* why) {
  engine::Log::error("TextMgr: text \"" + std::string(id) + "\" does not format: " + why);
}

}  // namespace curio
