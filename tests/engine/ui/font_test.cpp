// Where the faces come from: the content's fonts/ folder first, then the system fonts.
#include "engine/ui/font.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FontSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: CTest runs this file's tests side by side, and two processes
    // started in the same millisecond share a time-based seed.
    dir_ = fs::temp_directory_path() / ("curio_font_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "fonts");
    Resources::set_root(dir_.string());
    Fonts::reset();
  }
  void TearDown() override {
    Fonts::reset();
    Resources::set_root(CURIO_SOURCE_DIR "/content");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(FontSourceTest, PrefersTheContentFontsFolder) {
  // Any TrueType file does: use the system's bold face as the content's regular one.
  FontFace* system_bold = Fonts::face(FontStyle::Bold);
  ASSERT_NE(system_bold, nullptr);
  fs::copy_file(system_bold->source(), dir_ / "fonts" / "DejaVuSans.ttf");
  Fonts::reset();
  FontFace* regular = Fonts::face(FontStyle::Regular);
  ASSERT_NE(regular, nullptr);
  EXPECT_NE(regular->source().find("fonts/DejaVuSans.ttf"), std::string::npos);
  EXPECT_EQ(regular->source().rfind(dir_.string(), 0), 0u);
}

TEST_F(FontSourceTest, ABrokenContentFontIsLoggedAndTheSystemFontUsed) {
  std::ofstream(dir_ / "fonts" / "DejaVuSans.ttf") << "not a font";
  LogCapture log;
  FontFace* regular = Fonts::face(FontStyle::Regular);
  ASSERT_NE(regular, nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "not a TrueType font"));
  EXPECT_EQ(regular->source().rfind(dir_.string(), 0), std::string::npos);
  EXPECT_GT(regular->advance(regular->glyph_index('M')), 0.f);
}

}  // namespace
}  // namespace engine
