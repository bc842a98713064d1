// Packed templates: the build's packer (scripts/pack_templates.py) and the reader give the value
// tree the JSON text gives, and a damaged or stale packed copy is never read.
#include "engine/res/packed_template.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The flat tree of packed bytes as JSON; a discarded value when they are refused.
nlohmann::json Decoded(std::string bytes, std::string* error = nullptr) {
  auto tree = packed_template::decode(std::move(bytes), error);
  return tree ? tree->root().to_json() : nlohmann::json(nlohmann::json::value_t::discarded);
}

// The same value, and numbers of the same kind (1 and 1.0 compare equal, but print apart).
void ExpectSameTree(const nlohmann::json& packed, const nlohmann::json& text, const std::string& what) {
  ASSERT_FALSE(packed.is_discarded()) << what;
  EXPECT_EQ(packed, text) << what;
  EXPECT_EQ(packed.dump(), text.dump()) << what;
}

class PackedTemplateTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("curio_tpk_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    old_root_ = Resources::root();
  }
  void TearDown() override {
    Resources::set_root(old_root_);
    Resources::set_packed_root("");
    fs::remove_all(dir_);
  }
  // Runs the build's packer over src into out.
  void Pack(const fs::path& src, const fs::path& out, bool stage = false) {
    const std::string cmd = std::string(CURIO_PYTHON) + " " CURIO_SOURCE_DIR "/scripts/pack_templates.py " +
                            (stage ? "--stage " : "") + src.string() + " " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  fs::path dir_;
  std::string old_root_;
};

TEST(PackedTemplate, EveryTemplateTheBuildPackedReadsAsItsJson) {
  const fs::path packed = CURIO_PACKED_DIR;
  const fs::path content = CURIO_SOURCE_DIR "/content";
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(packed)) {
    if (e.path().extension() != packed_template::kExtension) continue;
    fs::path source = content / fs::relative(e.path(), packed);
    source.replace_extension(".json");
    const std::string json = Read(source);
    const std::string bytes = Read(e.path());
    auto from = packed_template::source_of(bytes);
    ASSERT_TRUE(from) << e.path();
    EXPECT_TRUE(packed_template::made_from(*from, json)) << e.path() << " is stale";
    ExpectSameTree(Decoded(bytes), json_values::parse(json), e.path().string());
    ++count;
  }
  EXPECT_GT(count, 0) << "the build packed no template into " << packed;
}

// Literals whose value or kind a careless packing would change.
TEST_F(PackedTemplateTest, NumbersAndTextsReadExactlyAsTheirText) {
  const std::string json = R"(// a comment, "with a quote"
{"kind": "template", "name": "N /* not a comment */", "numbers": [0, 7, -1, -0.0, 0.0, 1.0, 0.1,
  -0.0671, 1.5E+5, 2e-3, 1e-30, 6.02214076e23, 123456789.123456789, 9007199254740993.0,
  0.30000000000000004, 18446744073709551615, -9223372036854775808, 4503599627370497.5],
 "texts": ["", "\u00e9t\u00e9 \ud83d\ude00", "tab\there", "quote \" and \\ slash"],
 /* a block comment */
 "nested": {"b": [[1, [2, [3, {}]]], []], "a": null, "t": true, "f": false},
 "twice": 1, "twice": 2})";
  Write(dir_ / "src/T.json", json);
  Pack(dir_ / "src", dir_ / "out");
  const std::string bytes = Read(dir_ / "out/T.tpk");
  ASSERT_FALSE(bytes.empty());
  ExpectSameTree(Decoded(bytes), json_values::parse(json), "T");
  // A template read from JSON goes through the same tree.
  ExpectSameTree(TemplateTree::from_json(json_values::parse(json))->root().to_json(),
                 json_values::parse(json), "T from JSON");
  // A file of another kind, or a broken one, is left to its own reader.
  Write(dir_ / "src/M.json", R"({"kind": "material", "colour": "#FFFFFF"})");
  Write(dir_ / "src/B.json", R"({"kind": "template", "name": )");
  Pack(dir_ / "src", dir_ / "out");
  EXPECT_FALSE(fs::exists(dir_ / "out/M.tpk"));
  EXPECT_FALSE(fs::exists(dir_ / "out/B.tpk"));
  EXPECT_TRUE(fs::exists(dir_ / "out/T.tpk"));
}

TEST_F(PackedTemplateTest, DamagedBytesAreRefusedAndNeverReadPastTheEnd) {
  Write(dir_ / "src/T.json",
        R"({"kind": "template", "name": "T", "children": [{"name": "A", "position": [1.5, -2, 0.25]}]})");
  Pack(dir_ / "src", dir_ / "out");
  const std::string good = Read(dir_ / "out/T.tpk");
  ASSERT_FALSE(Decoded(good).is_discarded());
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string error;
    EXPECT_TRUE(Decoded(good.substr(0, n), &error).is_discarded()) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  std::string extra = good + "x";
  EXPECT_TRUE(Decoded(extra).is_discarded());
  // Any byte changed: a tree or a refusal, never a crash (the sanitizer builds watch this).
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const unsigned char b : {0x00, 0x7F, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(b);
      (void)Decoded(bad);
    }
  }
  std::string version = good;
  version[4] = 9;
  std::string error;
  EXPECT_TRUE(Decoded(version, &error).is_discarded());
  EXPECT_NE(error.find("version 9"), std::string::npos) << error;
  // Values nested beyond any template's depth are refused, not followed down the stack.
  std::string deep = good.substr(0, 20) + std::string(1, '\0') + std::string(100000, '\x07') + '\x01';
  EXPECT_TRUE(Decoded(deep).is_discarded());
}

// Which of the JSON and its packed copy the loader reads. The packed copy here is made from
// another JSON and then given the header of the JSON it stands for, so the two can be told apart.
TEST_F(PackedTemplateTest, ThePackedCopyIsReadOnlyInPlaceOfTheJsonItWasMadeFrom) {
  const std::string json = R"({"kind": "template", "name": "FromJson"})";
  Write(dir_ / "other/ui/W.json", R"({"kind": "template", "name": "FromPacked"})");
  Pack(dir_ / "other", dir_ / "packed");
  std::string packed = Read(dir_ / "packed/ui/W.tpk");
  const std::uint64_t hash = packed_template::source_hash(json);
  const auto size = static_cast<std::uint32_t>(json.size());
  packed.replace(8, 8, reinterpret_cast<const char*>(&hash), 8);
  packed.replace(16, 4, reinterpret_cast<const char*>(&size), 4);
  Write(dir_ / "packed/ui/W.tpk", packed);
  Write(dir_ / "packed/ui/Alone.tpk", packed);

  struct Case {
    const char* what;
    std::string root, packed_root, json;  // json "" : no JSON file
    const char* expect;                   // the name read, nullptr: nothing
    const char* logged;                   // a line that says why, or nullptr
  };
  const std::string content = (dir_ / "content").string(), sep = (dir_ / "packed").string();
  const std::string edited = R"({"kind": "template", "name": "Edited"})";
  const Case cases[] = {
      {"beside its JSON", content, sep, json, "FromPacked", nullptr},
      {"its JSON edited since", content, sep, edited, "Edited", "older than its JSON"},
      {"a separate copy without JSON", content, sep, "", nullptr, nullptr},
      {"in the content root, no JSON", sep, "", "", "FromPacked", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "content");
    if (!c.json.empty()) Write(dir_ / "content/ui/W.json", c.json);
    Resources::set_root(c.root);
    Resources::set_packed_root(c.packed_root);
    LogCapture log;
    auto t = Resources::load_template(c.root == sep ? "ui/Alone" : "ui/W");
    if (c.expect) {
      ASSERT_TRUE(t) << Resources::last_error();
      EXPECT_EQ(t->root().find("name").get_string(), c.expect);
      EXPECT_EQ(t->name, c.root == sep ? "Alone" : "W");
    } else {
      EXPECT_FALSE(t);
    }
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }

  // A damaged copy: the JSON is read, and the fault is said.
  Write(dir_ / "packed/ui/W.tpk", packed.substr(0, packed.size() - 3));
  Write(dir_ / "content/ui/W.json", json);
  Resources::set_root(content);
  Resources::set_packed_root(sep);
  LogCapture log;
  auto t = Resources::load_template("ui/W");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->root().find("name").get_string(), "FromJson");
  EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged packed template"));
}

// The browser's package: every template packed in place of its JSON, everything else as it is.
TEST_F(PackedTemplateTest, TheStagedPackageHoldsPackedTemplatesInPlaceOfTheirJson) {
  Write(dir_ / "src/ui/W.json", R"({"kind": "template", "name": "W"})");
  Write(dir_ / "src/Atlas/A.json", R"({"sprites": []})");
  Write(dir_ / "src/refdata/item.txt", "Index\n");
  Write(dir_ / "src/README.md", "notes");
  Pack(dir_ / "src", dir_ / "stage", /*stage=*/true);
  EXPECT_TRUE(fs::exists(dir_ / "stage/ui/W.tpk"));
  EXPECT_FALSE(fs::exists(dir_ / "stage/ui/W.json"));
  EXPECT_EQ(Read(dir_ / "stage/Atlas/A.json"), R"({"sprites": []})");
  EXPECT_EQ(Read(dir_ / "stage/refdata/item.txt"), "Index\n");
  EXPECT_FALSE(fs::exists(dir_ / "stage/README.md"));
  Resources::set_root((dir_ / "stage").string());
  auto t = Resources::load_template("ui/W");
  ASSERT_TRUE(t) << Resources::last_error();
  EXPECT_EQ(t->root().find("name").get_string(), "W");
  // A file that left the content leaves the package on the next run.
  fs::remove(dir_ / "src/refdata/item.txt");
  Pack(dir_ / "src", dir_ / "stage", /*stage=*/true);
  EXPECT_FALSE(fs::exists(dir_ / "stage/refdata/item.txt"));
}

}  // namespace
}  // namespace engine
