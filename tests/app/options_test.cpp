// The command line: every flag mistake is refused with a message naming the flag.
#include "app/options.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace curio;
namespace fs = std::filesystem;

// Checks the command line in two stages. ParseOptions refuses malformed flags by themselves, and
// CheckOptions then refuses well-formed options that do not fit the files on disk or each other.
// Both tests run a table of cases and look for a fragment of the message, so the rest of the
// wording may change freely.
TEST(Options, RefusesBadFlagsNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // part of the message
  };
  // The cases include values that look numeric but fall out of range: 5000000000 does not fit in
  // 32 bits, and 0x800 is a width of 0 and a height of 800.
  const Case cases[] = {
      {{"--frames", "0"}, "--frames needs a whole number from 1 to"},
      {{"--frames", "5000000000"}, "--frames needs a whole number from 1 to"},
      {{"--frames", "-3"}, "--frames"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--reset=1"}, "--reset takes no value"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--size", "0x800"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "99999x800"}, "--size takes WIDTHxHEIGHT"},
      {{"--ads", "maybe"}, "--ads takes ok, none or fail"},
      {{"--fly"}, "unknown option '--fly'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
  }
  std::string error;
  // Mixes the two spellings, --frames=600 and --size 390x844, which must both be accepted.
  auto o = ParseOptions({"--headless", "--frames=600", "--size", "390x844", "--data-dir", "d"}, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 600u);
  EXPECT_EQ(o->width, 390);
}

TEST(Options, ChecksTheContentFolderTheScriptAndTheScreenshotBeforeStarting) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::path(::testing::TempDir()) / ("curio_options_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "content" / "refdata");
  fs::create_directories(dir / "empty");
  std::ofstream(dir / "s.qa") << "quit\n";
  const std::string content = (dir / "content").string();
  struct Case {
    std::vector<std::string> args;
    std::string content;
    const char* error;  // empty: accepted
  };
  // The content folder is handed to CheckOptions separately from the arguments, so a case can pair
  // the word "empty" with the full path of the folder made above.
  const Case cases[] = {
      {{"--content", "nowhere"}, "nowhere", "--content nowhere is not a folder"},
      {{"--content", "empty"}, (dir / "empty").string(), "has no refdata folder"},
      {{"--headless", "--frames", "3", "--screenshot", "a.png"}, content, "--screenshot needs a window"},
      {{"--screenshot", "a.png"}, content, "give --frames too"},
      {{"--script", dir.string()}, content, "is a folder, not a file"},
      {{"--script", (dir / "none.qa").string()}, content, "does not exist"},
      {{"--headless", "--script", (dir / "s.qa").string()}, content, ""},
      {{"--frames", "1", "--screenshot", "a.png"}, content, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = ParseOptions(c.args, error);
    // Each line must parse, so that a refusal can come only from CheckOptions.
    ASSERT_TRUE(o.has_value()) << error;
    const bool ok = CheckOptions(*o, c.content, error);
    if (*c.error == '\0') {
      EXPECT_TRUE(ok) << c.args[0] << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.args[0];
      EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
    }
  }
  fs::remove_all(dir);
}
