// Tables written to a scratch content folder, so each test controls what the loader finds.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/res/resources.h"
#include "game/data/ref_data_mgr.h"
#include "game/frame/singleton.h"

namespace curio::testing {

// Gives each test an empty content folder of its own and points the resource root at it, so a
// table exists only if the test wrote it. The root, the record caches and the singletons are
// shared by the whole process, so TearDown clears or restores them for whatever runs next.
class RefTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_root_ = engine::Resources::root();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep runs side by side from sharing a folder.
    dir_ = std::filesystem::temp_directory_path() / ("curio_refdata_" + std::to_string(::getpid()) + "_" +
                                                     info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "refdata");
    engine::Resources::set_root(dir_.string());
    RefDataMgr::ClearAllCachesForTests();
  }
  void TearDown() override {
    RefDataMgr::ClearAllCachesForTests();
    DropAllSingletonsForTests();
    engine::Resources::set_root(old_root_);
    std::filesystem::remove_all(dir_);
  }
  void WriteTable(const std::string& name, const std::string& text) {
    // Binary mode writes "\r\n" and "\n" exactly as given, which the line-end tests need.
    std::ofstream(dir_ / "refdata" / (name + ".txt"), std::ios::binary) << text;
  }

 private:
  std::string old_root_;
  std::filesystem::path dir_;
};

}  // namespace curio::testing
