// Resource loader: paths to files, kinds, caches, misses that return nothing silently.
#include "engine/res/resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resources holds its root as static state shared by the whole process, so the fixture saves the
// root before each test and puts it back afterwards. Every test gets its own fresh folder of small
// files, some of them broken on purpose.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    old_root_ = Resources::root();
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    root_ = fs::temp_directory_path() / ("curio_res_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    write("refdata/item.txt", "Index\tName\n101\tVase\n");
    write("ui/Win_MainWindow.json", R"({"name": "Win_MainWindow", "children": []})");
    write("ui/Broken.json", R"({"name": )");
    write("Materials/Light.json", R"({"kind": "material", "colour": "#80FF00"})");
    write("Materials/BadColour.json", R"({"kind": "material", "colour": "green"})");
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // string would end after 4 bytes instead of 6.
    write("Atlas/UI/anniu.png", std::string("\x89PNG\0\x01", 6));
    // A folder whose name ends in .json, so that loading "Dir" finds something at the path that is
    // not a file.
    fs::create_directories(root_ / "Dir.json");
    Resources::set_root(root_.string());
  }
  void TearDown() override {
    Resources::set_root(old_root_);
    fs::remove_all(root_);
  }
  // Replaces a file that already exists, which the cache test relies on. The temporary stream
  // closes at the end of its statement, so the text can be read as soon as this returns.
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }

  fs::path root_;
  std::string old_root_;
};

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
  auto text = Resources::load_text("refdata/item");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Index\tName\n101\tVase\n");
  auto tpl = Resources::load_template("ui/Win_MainWindow");
  ASSERT_TRUE(tpl);
  EXPECT_EQ(tpl->name, "Win_MainWindow");
  EXPECT_EQ(tpl->path, "ui/Win_MainWindow");
  auto mat = Resources::load_material("Materials/Light");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->name, "Light");
  // 0x80 is 128, so red is 128/255, about 0.502, while 0xFF gives exactly 1.
  EXPECT_NEAR(mat->colour.r, 128.f / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(mat->colour.g, 1.f);
  auto bytes = Resources::load_bytes("Atlas/UI/anniu.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 6u);
  // The byte after the embedded zero shows that the data was not cut there as a C string would be.
  EXPECT_EQ((*bytes)[5], 0x01);
  EXPECT_TRUE(Resources::exists("Atlas/UI/anniu.png"));
}

TEST_F(ResourcesTest, TemplatesAndMaterialsAreParsedOnceAndShared) {
  auto a = Resources::load_template("ui/Win_MainWindow");
  // The file now differs from the parsed copy, so a second parse would show up as another object.
  // Holding a keeps its address from being reused, which makes the pointer comparison reliable.
  write("ui/Win_MainWindow.json", R"({"name": "Changed"})");
  auto b = Resources::load_template("ui/Win_MainWindow");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(Resources::load_material("Materials/Light").get(),
            Resources::load_material("Materials/Light").get());
  Resources::clear_cache();
  EXPECT_EQ(Resources::load_template("ui/Win_MainWindow")->root["name"], "Changed");
}

TEST_F(ResourcesTest, EveryMissReturnsNothingAndLogsNothing) {
  // The capture must exist before the table, because the loads run while the table's entries are
  // being built.
  LogCapture log;
  struct Case {
    const char* what;
    bool found;
  };
  // The dot segment case names a file that does exist, so its miss comes from the form of the path
  // and not from an absent file.
  const Case cases[] = {
      {"absent text", Resources::load_text("refdata/nope").has_value()},
      {"absent template", Resources::load_template("ui/Win_Nope") != nullptr},
      {"malformed template", Resources::load_template("ui/Broken") != nullptr},
      {"material as template", Resources::load_template("Materials/Light") != nullptr},
      {"template as material", Resources::load_material("ui/Win_MainWindow") != nullptr},
      {"bad material colour", Resources::load_material("Materials/BadColour") != nullptr},
      {"picture as template", Resources::load_template("Atlas/UI/anniu") != nullptr},
      {"folder as file", Resources::load_template("Dir") != nullptr},
      {"escape the root", Resources::load_text("../etc/passwd").has_value()},
      {"absolute path", Resources::load_bytes("/etc/passwd").has_value()},
      {"dot segment", Resources::load_text("refdata/./item").has_value()},
      {"empty path", Resources::load_bytes("").has_value()},
      {"exists outside", Resources::exists("../x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.found);
  }
  EXPECT_TRUE(log.lines().empty());
  // Loaded again so that the last error belongs to this file and not to a later case of the table.
  Resources::load_template("ui/Broken");
  EXPECT_NE(Resources::last_error().find("not valid JSON"), std::string::npos);
}

TEST_F(ResourcesTest, ChangingTheRootDropsTheCache) {
  ASSERT_TRUE(Resources::load_template("ui/Win_MainWindow"));
  // This folder is never created, so a template found after the change could only have come from
  // the old cache.
  Resources::set_root((root_ / "elsewhere").string());
  EXPECT_FALSE(Resources::load_template("ui/Win_MainWindow"));
  EXPECT_FALSE(Resources::load_text("refdata/item"));
}

}  // namespace
}  // namespace engine
