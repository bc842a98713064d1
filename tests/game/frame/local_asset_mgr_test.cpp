// LocalAssetMgr: the folder of each asset kind and the exact line of each failed load.
#include "game/frame/local_asset_mgr.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/sprites.h"
#include "tests/game/frame/content_dir.h"

namespace curio {
namespace {

// Checks which path LocalAssetMgr builds for each kind of asset, and what it returns and logs when
// a load fails. Each test writes small files into a temporary content root and then loads them by
// short name. The manager adds the folder, any prefix and the file extension. TearDown runs before
// members are destroyed, so the manager is dropped while that root is still in place.
struct LocalAssetMgrTest : ::testing::Test {
  testing::ContentDir content;
  void TearDown() override { DropAllSingletonsForTests(); }
  LocalAssetMgr& mgr() { return LocalAssetMgr::Instance(); }
};

// "MainWindow" becomes ui/Win_MainWindow, whereas a UI template gets only the ui/ folder and a
// plain template no prefix at all. The final error count of 0 shows that no load succeeded with a
// complaint.
TEST_F(LocalAssetMgrTest, LoadsEachKindFromItsFolder) {
  content.write("refdata/item.txt", "Index\tName\n");
  content.write("ui/Win_MainWindow.json", R"({"name": "MainWindow"})");
  content.write("ui/Items/CheckItem.json", R"({"name": "CheckItem"})");
  content.write("Model/ItemModel.json", R"({"name": "ItemModel"})");
  content.write("Materials/Wood.json", R"({"kind": "material", "colour": "#A0522D"})");
  content.write("Sound/click.wav", "RIFF");
  content.write("Atlas/UI.json",
                R"({"sprites": [{"name": "dot", "size": [4, 4],
                    "shapes": [{"type": "circle", "center": [2, 2], "radius": 2, "fill": "#FFFFFF"}]}]})");
  engine::LogCapture log;
  std::string text;
  // The callback has run by the time the call returns, so `text` can be checked on the next line.
  // It receives a pointer, which is null after a failed load.
  mgr().Load_RefData("item", [&](const std::string* t) { text = t ? *t : "null"; });
  EXPECT_EQ(text, "Index\tName\n");
  EXPECT_NE(mgr().Load_UI("MainWindow"), nullptr);
  EXPECT_NE(mgr().Load_UITemplate("Items/CheckItem"), nullptr);
  EXPECT_NE(mgr().Load_Template("Model/ItemModel"), nullptr);
  auto wood = mgr().Load_Material("Wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->name, "Wood");
  auto clip = mgr().Load_Music("click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->path, "Sound/click.wav");
  EXPECT_NE(mgr().Load_UISprite("UI", "dot"), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalAssetMgrTest, LogsTheExactLineOfEveryFailedLoad) {
  // The file exists at the path Load_UI looks up, but it describes a material. This separates a
  // wrong kind from a missing file, though both log the same line.
  content.write("ui/Win_Picture.json", R"({"kind": "material", "colour": "#FFFFFF"})");
  engine::LogCapture log;
  bool called = false;
  // The callback runs on failure too, with a null pointer. `called` is needed because the check
  // inside would pass unnoticed if the callback were skipped.
  mgr().Load_RefData("nope", [&](const std::string* t) {
    called = true;
    EXPECT_EQ(t, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(mgr().Load_UI("Nope"), nullptr);
  EXPECT_EQ(mgr().Load_UI("Picture"), nullptr);  // a resource of the wrong kind is absent
  EXPECT_EQ(mgr().Load_UITemplate("Items/Nope"), nullptr);
  EXPECT_EQ(mgr().Load_Template("Model/Nope"), nullptr);
  EXPECT_EQ(mgr().Load_UISprite("UI", "nope"), nullptr);
  EXPECT_EQ(mgr().Load_Material("Nope"), nullptr);
  EXPECT_EQ(mgr().Load_Music("nope"), nullptr);
  // In the same order as the calls above, one line per failure. The paths are logged without a
  // file extension.
  const char* expected[] = {
      "Failed Load_RefData from refdata/nope",    "Failed UIPrb_Local from ui/Win_Nope",
      "Failed UIPrb_Local from ui/Win_Picture",   "Failed Load_UITemplate from ui/Items/Nope",
      "Failed Load_Template from Model/Nope",     "Load_UISprite: sprite = Atlas/UI/nope, failed!",
      "Failed Load_Material from Materials/Nope", "Failed Load_Music from Sound/nope",
  };
  // An assert, because the loop below indexes the captured lines by position.
  ASSERT_EQ(log.lines().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(log.lines()[i].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[i].text, expected[i]);
  }
}

// Every separator must be a backslash: a single forward slash anywhere in the path fails the test.
TEST_F(LocalAssetMgrTest, InitWritesTheEditorPathWithBackSlashes) {
  mgr().Init();
  EXPECT_NE(mgr().EditorFilePath.find("\\Editor"), std::string::npos);
  EXPECT_EQ(mgr().EditorFilePath.find('/'), std::string::npos);
}

}  // namespace
}  // namespace curio
