// The player's language: saved choice, then the system's, then English; every shipped table
// carries every text.
#include "game/data/text_mgr.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/system_language.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/res/resources.h"
#include "engine/ui/text_table.h"
#include "game/frame/singleton.h"
#include "tests/common/game_fixture.h"

namespace curio {
namespace {

// Decides the language from three sources and checks the texts that follow from it. The locale
// variables stand for the system's language and an in-memory store for the saved choice, while the
// tables are the game's real ones. SetUp clears the variables so that the machine running the
// tests has no influence, and TearDown puts them back. Init reads both sources, so a test sets
// them first and calls Init again to play a restart.
class TextMgrTest : public ::testing::Test {
 protected:
  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  void SetUp() override {
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    DropAllSingletonsForTests();
    engine::Resources::set_root(testing::GameContentDir());
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      // The value is copied into a string before unsetenv, which may invalidate the pointer getenv
      // returned. Only variables that were set are remembered.
      if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
      unsetenv(v);
    }
  }
  void TearDown() override {
    // All four are removed first, so a variable that a test set but the environment never had does
    // not stay behind.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    engine::TextTable::reset();
    DropAllSingletonsForTests();
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Region and encoding are cut off and the code comes out in lower case. "C", "POSIX" and an empty
// text name no language and give an empty code, also when an encoding follows, as in "C.UTF-8".
TEST(SystemLanguage, ReadsTheLanguageOfALocaleText) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"es-MX", "es"}, {"EN", "en"},   {"C", ""},
      {"POSIX", ""},         {"", ""},        {"C.UTF-8", ""}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(engine::language_of_locale(locale), code) << locale;
}

TEST_F(TextMgrTest, FirstStartTakesTheSystemLanguageThenTheSavedChoiceWins) {
  setenv("LANG", "es_ES.UTF-8", 1);
  TextMgr::Instance().Init();
  EXPECT_EQ(TextMgr::Instance().Language(), "es");
  EXPECT_EQ(TextMgr::Get("common.close"), "Cerrar");
  EXPECT_FALSE(Store().has(TextMgr::LANGUAGE));  // nothing chosen yet

  EXPECT_TRUE(TextMgr::Instance().SetLanguage("de"));
  EXPECT_EQ(Store().get_string(TextMgr::LANGUAGE), "de");
  EXPECT_EQ(TextMgr::Get("common.close"), "Schließen");
  // LANG still says Spanish, so "de" can only come from the store.
  TextMgr::Instance().Init();  // a restart keeps the choice over the system's
  EXPECT_EQ(TextMgr::Instance().Language(), "de");
}

// French has no table here, so the system's choice ends in English. A refused SetLanguage must not
// write its code to the store, or the next start would read it back.
TEST_F(TextMgrTest, AnUnknownLanguageFallsBackToEnglishAndChangesNothing) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  TextMgr::Instance().Init();
  EXPECT_EQ(TextMgr::Instance().Language(), "en");

  engine::LogCapture log;
  EXPECT_FALSE(TextMgr::Instance().SetLanguage("xx"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "xx"));
  EXPECT_FALSE(Store().has(TextMgr::LANGUAGE));

  // Written straight to the store, since SetLanguage would refuse it. Init has to check what it
  // reads as well.
  Store().set_string(TextMgr::LANGUAGE, "klingon");  // a damaged saved choice
  TextMgr::Instance().Init();
  EXPECT_EQ(TextMgr::Instance().Language(), "en");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "klingon"));
}

TEST_F(TextMgrTest, EveryShippedLanguageHasEveryEnglishTextWithTheSamePlaceholders) {
  auto english = engine::Resources::load_json("texts/en");
  ASSERT_TRUE(english.has_value());
  const auto& en = (*english)["texts"];
  ASSERT_GT(en.size(), 5u);
  for (const auto& lang : TextMgr::Languages()) {
    auto table = engine::Resources::load_json("texts/" + lang.code);
    ASSERT_TRUE(table.has_value()) << lang.code;
    EXPECT_EQ((*table)["name"], lang.name);
    const auto& texts = (*table)["texts"];
    // Equal size, together with the check that each English id is present, also rules out ids that
    // English lacks.
    EXPECT_EQ(texts.size(), en.size()) << lang.code;
    for (const auto& [id, text] : en.items()) {
      ASSERT_TRUE(texts.contains(id)) << lang.code << " lacks " << id;
      const std::string t = texts[id].get<std::string>();
      EXPECT_FALSE(t.empty()) << lang.code << " " << id;
      // A placeholder must be in both texts or in neither. Order and repeats are not compared, so
      // a translation may move {1} before {0}.
      for (const char* p : {"{0}", "{1}", "{2}"})
        EXPECT_EQ(text.get<std::string>().find(p) == std::string::npos, t.find(p) == std::string::npos)
            << lang.code << " " << id << " " << p;
    }
  }
}

// A pattern with an unclosed brace comes back unfilled and is logged under its id, so the player
// sees some text instead of a failure. The two patterns exist only in memory; TearDown resets the
// table.
TEST_F(TextMgrTest, FormatFillsPlaceholdersAndSurvivesABrokenPattern) {
  engine::TextTable::set("en", {{"a", "Away {0} for {1}"}, {"bad", "Away {0 for"}});
  EXPECT_EQ(TextMgr::Format("a", "1h", 42), "Away 1h for 42");
  engine::LogCapture log;
  EXPECT_EQ(TextMgr::Format("bad", 1), "Away {0 for");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "bad"));
}

}  // namespace
}  // namespace curio
