// A game process killed right after a repair, a merge and a search (no quit hook, so no
// SaveGame) restarts with all of them, and with what it had on display and for sale.
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/sqlite_prefs_store.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/model/area_mgr.h"
#include "game/model/item_mgr.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "tests/common/game_fixture.h"

extern char** environ;

namespace curio {
namespace {

namespace fs = std::filesystem;

class ModelKillTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    options.startModel = false;
    GameFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("curio-model-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    GameFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the player until it reports READY, then SIGKILLs it. Answers whether it was killed.
  bool PlayAndKill(const fs::path& db) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string log = (dir_ / "player.log").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string tool = CURIO_TESTTOOL_DIR "/testtool_model_kill_player";
    std::string dbArg = db.string();
    std::string contentArg = testing::GameContentDir();
    char* argv[] = {tool.data(), dbArg.data(), contentArg.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
      ::close(fds[0]);
      ADD_FAILURE() << "cannot start " << tool;
      return false;
    }
    std::string out;
    char buf[64];
    ssize_t n;
    while (out.find("READY\n") == std::string::npos && (n = ::read(fds[0], buf, sizeof buf)) > 0)
      out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_NE(out.find("READY"), std::string::npos) << "the player stopped early, status " << status;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  fs::path dir_;
};

TEST_F(ModelKillTest, RepairMergeAndSearchSurviveAKilledProcess) {
  const fs::path db = dir_ / "prefs.db";
  ASSERT_TRUE(PlayAndKill(db));

  auto store = engine::SqlitePrefsStore::open(db);
  ASSERT_NE(store, nullptr);
  testing::ResetGameProcess(options, std::move(store));
  testing::StartGameModel();

  ItemInfo& bowl = *ItemMgr::Instance().GetInfoByIndex(101);
  EXPECT_TRUE(bowl.IsUnlock());
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  // Two repairs took both pieces of each slot; the merge made one level-2 copy, now on display.
  EXPECT_EQ(bowl.PieceCountList(), (std::vector<int>{0, 0}));
  EXPECT_EQ(bowl.CountList(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(bowl.ItemShowingLevel(), 2);
  ASSERT_EQ(AreaMgr::Instance().GetAreaByIndex(101)->ShowList().size(), 1u);
  EXPECT_EQ(AreaMgr::Instance().GetAreaByIndex(101)->ShowList()[0], &bowl);
  // The search: counted (the next one costs more) and paid for.
  WorldInfo& world = WorldMgr::Instance().worldInfo();
  EXPECT_EQ(world.mapInfo().GetSearchTimes(0), 1);
  EXPECT_EQ(world.mapInfo().GetSearchPrice(0), 55.0);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 450.0);
  // The sundries found and listed.
  SundriesItemInfo& frame = *SundriesMgr::Instance().GetInfoByName("GiltFrame");
  EXPECT_EQ(frame.SundriesCount(), 2);
  ASSERT_EQ(world.GetSellDic().size(), 1u);
  EXPECT_EQ(world.GetSellDic()[0].info, &frame);
  EXPECT_EQ(world.GetSellDic()[0].price, 55.0);
  // The income countdown, written once a second: three of the three and a half seconds.
  EXPECT_EQ(world.showRoomInfo().IncomeTimer(), 3.f);
}

}  // namespace
}  // namespace curio
