// Where saved state goes, and the backend the platform gets when its store cannot be opened.
#include "engine/prefs/data_dir.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/open_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class EnvVar {
 public:
  // Keeps the old value, then sets the new one; nullopt removes the variable, which is different
  // from setting it to an empty string. The old value is copied because the pointer from getenv
  // may not survive the change.
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again, not left behind empty.
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive this object; the tests pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, ResolvesInOrderAndCreatesTheDir) {
  curio_test::ScratchDir dir;
  const std::string home = (dir / "home").string();
  const std::string xdg = (dir / "xdg").string();
  struct Case {
    const char* name;
    std::string override_dir;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  // The override is used as it stands, while the other places get a "curio" directory added. A
  // relative or empty XDG_DATA_HOME counts as missing and leads to .local/share under HOME.
  const Case cases[] = {
      {"override wins", (dir / "given").string(), xdg, dir / "given"},
      {"XDG_DATA_HOME", "", xdg, dir / "xdg" / "curio"},
      {"relative XDG_DATA_HOME is ignored", "", std::string("rel/xdg"),
       dir / "home" / ".local" / "share" / "curio"},
      {"empty XDG_DATA_HOME is ignored", "", std::string(""), dir / "home" / ".local" / "share" / "curio"},
      {"no XDG_DATA_HOME", "", std::nullopt, dir / "home" / ".local" / "share" / "curio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HOME points into the scratch directory, so the fallback rows never create anything in the
    // real home. Both variables are restored before the next row.
    EnvVar h("HOME", home);
    EnvVar x("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::data_dir(c.override_dir), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(OpenPrefsStore, OpensTheDatabaseInTheDataDir) {
  curio_test::ScratchDir dir;
  {
    auto store = engine::open_prefs_store({.data_dir = (dir / "data").string()});
    ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr);
    // The store is closed at the end of this block, so the value read later has to come from the
    // file and not from an open store.
    store->set_int("Grade", 3);
  }
  EXPECT_TRUE(fs::exists(dir / "data" / engine::kPrefsFileName));
  auto again = engine::open_prefs_store({.data_dir = (dir / "data").string()});
  EXPECT_EQ(again->get_int("Grade", 0), 3);
  // Closes the database before it is opened again with reset.
  again.reset();

  auto fresh = engine::open_prefs_store({.data_dir = (dir / "data").string(), .reset = true});
  EXPECT_FALSE(fresh->has("Grade"));
}

TEST(OpenPrefsStore, FallsBackToMemoryWithAnErrorWhenNoDatabaseCanBeMade) {
  curio_test::ScratchDir dir;
  // The temporary stream closes at the end of this statement. A directory cannot be made beneath a
  // regular file, so opening fails whatever rights the test runs with.
  std::ofstream(dir / "file") << "a file where the data dir should be";
  engine::LogCapture log;
  auto store = engine::open_prefs_store({.data_dir = (dir / "file" / "data").string()});
  ASSERT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr);
  EXPECT_GE(log.count(engine::LogLevel::Error), 1u);
  store->set_int("Grade", 1);  // the game goes on
  EXPECT_EQ(store->get_int("Grade", 0), 1);
}

}  // namespace
