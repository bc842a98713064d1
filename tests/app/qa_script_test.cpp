/*
 * Tests the QA script language from text to pointer input. ParseQaScript turns text into presets,
 * commands and errors that carry line numbers; QaRunner then plays the commands against a
 * FakeHost, one Frame call per game frame. Play records the pointer after each frame, so the tests
 * can count frames and check where the finger was. The pointer state lives in the global
 * engine::Input, and begin_frame must come before each Frame call.
 */
#include "app/qa_script.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"

using namespace curio;

namespace {

// Answers from maps that a test fills in beforehand. For shown and tappable, an absent path and a
// false entry both answer no but give different reasons, which lets a test tell "nothing matches"
// from "covered".
struct FakeHost : QaHost {
  std::map<std::string, engine::Vec2, std::less<>> targets;
  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, bool, std::less<>> shown;     // path -> visible (absent: nothing matches)
  std::map<std::string, bool, std::less<>> tappable;  // path -> takes a finger's tap
  std::vector<std::string> screenshots;
  engine::Vec2 screen{450.f, 800.f};
  bool quit = false;
  std::optional<engine::Vec2> TargetPixel(std::string_view path, std::string& why) override {
    auto it = targets.find(path);
    if (it == targets.end()) {
      why = "not found";
      return std::nullopt;
    }
    return it->second;
  }
  std::optional<std::string> Value(std::string_view key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  engine::Vec2 ScreenSize() override { return screen; }
  bool Visible(std::string_view path, std::string& why) override {
    auto it = shown.find(path);
    why = it == shown.end() ? "nothing matches" : it->second ? "shows" : "covered";
    return it != shown.end() && it->second;
  }
  bool Tappable(std::string_view path, std::string& why) override {
    auto it = tappable.find(path);
    why = it == tappable.end() ? "nothing matches" : it->second ? "a 60 px square" : "a 30 px square";
    return it != tappable.end() && it->second;
  }
  float PieceLift() override { return 39.f; }
  // Notes the request and then reports failure. The screenshot test below relies on the runner
  // carrying on after that.
  bool Screenshot(const std::string& file, std::string& why) override {
    screenshots.push_back(file);
    why = "headless";
    return false;
  }
  void SetStep(float) override {}
  void SetClockMs(std::int64_t) override {}
  void Quit() override { quit = true; }
};

// One recorded frame of pointer state.
struct Seen {
  bool down, held, up;
  engine::Vec2 pos;
};

// Records one entry for each frame in which the runner still had work; the call that returns false
// is not recorded. The cap stops a script that would never end.
std::vector<Seen> Play(QaRunner& r, int max_frames = 1000) {
  std::vector<Seen> frames;
  for (int i = 0; i < max_frames; ++i) {
    // Starts a new input frame first, so that a press or release seen in one frame is not counted
    // again in the next.
    engine::Input::begin_frame();
    if (!r.Frame()) break;
    frames.push_back({engine::Input::pointer_down(), engine::Input::pointer_held(),
                      engine::Input::pointer_up(), engine::Input::pointer_position()});
  }
  return frames;
}

}  // namespace

TEST(QaScript, ParsesEveryCommandAndReportsBadLinesWithTheirNumbers) {
  std::vector<std::string> errors;
  auto s = ParseQaScript(
      "# a comment\r\n\n"
      "tap World/Car/Canvas/btnGO\n"
      "tapxy 10 20\n"
      "drag ui/A/x ui/B/y 1.5\n"
      "dragxy 1 2 3 4\n"
      "wait 2\nframes 3\nexpect gold == 450\nexpect-log Search done\n"
      "screenshot out.png\nquit\n"
      "tapxy 1\nfly away\nexpect gold ~ 1\nframes 1.5\n",
      "s.qa", errors);
  ASSERT_EQ(s.commands.size(), 10u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[2].number, 1.5);
  // This dragxy gives no duration, so it gets the default of 0.5 s.
  EXPECT_EQ(s.commands[3].number, 0.5);
  // The rest of an expect-log line is kept as one word, spaces included.
  EXPECT_EQ(s.commands[7].words[0], "Search done");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].rfind("s.qa:13:", 0), 0u) << errors[0];
  EXPECT_NE(errors[2].find("unknown comparison '~'"), std::string::npos);
}

TEST(QaScript, ReadsStorePresetsOnlyBeforeEveryOtherCommand) {
  std::vector<std::string> errors;
  auto s = ParseQaScript(
      "store int GUIDE_INDEX 12\nstore float INCOME_TIME 2.5\nstore text AREA_SHOW_DATA_101 101/0/0/0/0\n"
      "store int Gold 1.5\nstore bool X 1\nwait 1\nstore int GUIDE_INDEX 3\n",
      "p.qa", errors);
  // The first three lines are kept. The fractional int, the unknown type and the store after wait
  // each give an error, and wait is the single command.
  ASSERT_EQ(s.presets.size(), 3u);
  EXPECT_EQ(s.presets[0].key, "GUIDE_INDEX");
  EXPECT_EQ(s.presets[0].intValue, 12);
  EXPECT_FLOAT_EQ(s.presets[1].floatValue, 2.5f);
  EXPECT_EQ(s.presets[2].value, "101/0/0/0/0");
  EXPECT_EQ(s.commands.size(), 1u);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("not a whole number"), std::string::npos) << errors[0];
  EXPECT_NE(errors[2].find("before every other command"), std::string::npos) << errors[2];
}

TEST(QaScript, ComparesNumbersNumericallyAndListsByItem) {
  struct Case {
    const char* actual;
    const char* op;
    const char* expected;
    bool result;
  };
  // Text comparison would fail several of these: 450 differs from 450.0 as text but not as a
  // number. The has operator matches whole items of the list, so Search is not found in
  // SearchWindow.
  const Case cases[] = {
      {"450", "==", "450.0", true},
      {"450", "<", "500", true},
      {"1e3", ">=", "1000", true},
      {"Show", "==", "Show", true},
      {"Show", "!=", "Map", true},
      {"MainWindow,SearchWindow", "has", "SearchWindow", true},
      {"MainWindow,SearchWindow", "has", "Search", false},
      {"", "lacks", "DialogWindow", true},
      {"10", "==", "9", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QaCompare(c.actual, c.op, c.expected), c.result)
        << c.actual << " " << c.op << " " << c.expected;
}

TEST(QaRunner, TapsPressThenReleaseOnTheTargetAndWaitsWholeFrames) {
  FakeHost host;
  host.targets["ui/Main/GO"] = {100, 200};
  std::vector<std::string> errors;
  QaRunner r(ParseQaScript("tap ui/Main/GO\nwait 0.05\ntapxy 5 6\n", "t", errors), host, 1.f / 60.f);
  auto f = Play(r);
  // Each tap takes a press frame and a release frame, and 0.05 s at 1/60 s per frame is three
  // frames of waiting.
  ASSERT_EQ(f.size(), 7u);  // 2 + 3 + 2
  EXPECT_TRUE(f[0].down && !f[0].up);
  EXPECT_EQ(f[0].pos, engine::Vec2(100, 200));
  // On the release frame the pointer is up and no longer held.
  EXPECT_TRUE(f[1].up && !f[1].held);
  EXPECT_FALSE(f[2].down || f[3].down || f[4].down);
  EXPECT_TRUE(f[5].down);
  EXPECT_EQ(f[6].pos, engine::Vec2(5, 6));
  EXPECT_TRUE(r.finished());
  EXPECT_FALSE(r.failed());
}

TEST(QaRunner, DragsAlongAStraightLineAndEndsOnTheTarget) {
  FakeHost host;
  std::vector<std::string> errors;
  QaRunner r(ParseQaScript("dragxy 0 0 40 0 0.05\n", "t", errors), host, 1.f / 60.f);
  auto f = Play(r);
  // One press, three moves and one release. The moves divide the 40 pixels evenly, at 13.3, 26.7
  // and 40, so the finger reaches the end while still held and lifts a frame later.
  ASSERT_EQ(f.size(), 5u);
  EXPECT_TRUE(f[0].down);
  EXPECT_FLOAT_EQ(f[1].pos.x, 40.f / 3.f);
  EXPECT_TRUE(f[3].held);
  EXPECT_FLOAT_EQ(f[3].pos.x, 40.f);
  EXPECT_TRUE(f[4].up);
}

TEST(QaRunner, DragWithAnOffsetEndsThatManyPixelsOffTheTarget) {
  FakeHost host;
  host.targets["ui/A"] = {10, 700};
  host.targets["World/B"] = {200, 300};
  std::vector<std::string> errors;
  QaRunner r(ParseQaScript("drag ui/A World/B 0.05 0 66\ndrag ui/A World/B 0.05 0\n", "t", errors), host,
             1.f / 60.f);
  // The second drag gives one offset number and is refused, so the frames below belong to the
  // first drag alone.
  ASSERT_EQ(errors.size(), 1u);  // an offset needs both of its numbers
  auto f = Play(r);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].pos, engine::Vec2(10, 700));
  // The offset is added to the target: 300 + 66 = 366.
  EXPECT_EQ(f[3].pos, engine::Vec2(200, 366));
  // "lift": the finger ends as far below TO as the game holds a piece above it.
  QaRunner lifted(ParseQaScript("drag ui/A World/B 0.05 5 lift\n", "t", errors), host, 1.f / 60.f);
  f = Play(lifted);
  ASSERT_EQ(f.size(), 5u);
  // The host's PieceLift is 39, so the finger ends at y 300 + 39, and x is 200 + 5.
  EXPECT_EQ(f[3].pos, engine::Vec2(205, 339));
}

TEST(QaRunner, StopsAtTheFirstFailedExpectationNamingTheLine) {
  FakeHost host;
  host.values["gold"] = "500";
  std::vector<std::string> errors;
  // The failure below is expected, so the log is kept off the test's output until the run is over.
  engine::Log::set_stderr(false);
  QaRunner r(
      ParseQaScript("expect gold == 500\nwait 0.1\nexpect gold == 450\ntapxy 1 1\n", "play.qa", errors), host,
      0.1f);
  auto f = Play(r);
  engine::Log::set_stderr(true);
  // The wait is the one frame played: the passing expectation takes none, and the failing one
  // stops the run before the tap.
  EXPECT_EQ(f.size(), 1u);
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.failure(), "play.qa:3: expected gold == 450, but it is 500 (expect gold == 450)");
}

TEST(QaRunner, FailsOnAnUnknownTargetAndQuitsOnQuit) {
  FakeHost host;
  std::vector<std::string> errors;
  engine::Log::set_stderr(false);
  QaRunner bad(ParseQaScript("tap nowhere\n", "t", errors), host, 0.1f);
  // The failure ends the run on the very first call, without a frame of input.
  EXPECT_FALSE(bad.Frame());
  EXPECT_NE(bad.failure().find("cannot tap nowhere: not found"), std::string::npos);
  QaRunner q(ParseQaScript("quit\nwait 1\n", "t", errors), host, 0.1f);
  EXPECT_FALSE(q.Frame());
  EXPECT_TRUE(host.quit);
  // Quitting ends the run like a failure does, but must not be reported as one.
  EXPECT_FALSE(q.failed());
  engine::Log::set_stderr(true);
}

TEST(QaScript, RefusesNumbersOutsideTheirRangeWithTheLineNumber) {
  const char* lines[] = {
      "frames 5000000000",
      "frames 2147483648",
      "wait 1e9",
      "wait -1",
      "clock 1e30",
      "clock 9223372036854775807",
      "step 0",
      "step 1e-30",
      "tapxy 1e30 5",
      "dragxy 0 0 1 1 1e12",
      "drag a b 1e9",
      "expect-near a b 1e300",
      "press nan 1",
      "frames 1.5",
  };
  for (const char* line : lines) {
    std::vector<std::string> errors;
    auto s = ParseQaScript(std::string("wait 1\n") + line + "\n", "r.qa", errors);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    ASSERT_EQ(errors.size(), 1u) << line;
    EXPECT_EQ(errors[0].rfind("r.qa:2:", 0), 0u) << errors[0];
  }
  std::vector<std::string> errors;
  // Large and small values that must still be accepted; tightening a range past one of them fails
  // here.
  auto s =
      ParseQaScript("frames 1000000000\nwait 86400\nclock 253402300799999\nstep 0.0001\n", "ok.qa", errors);
  // The message after << is evaluated only when the check fails, so errors[0] is not touched on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(s.commands.size(), 4u);
  errors.clear();
  ParseQaScript("wait 1e9\n", "w.qa", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("wait's seconds must be from 0 to 86400"), std::string::npos) << errors[0];
}

TEST(QaScriptFile, RefusesAFolderADeviceThatNeverEndsAndAMissingFile) {
  std::string text, error;
  EXPECT_FALSE(ReadQaScriptFile(::testing::TempDir(), text, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  // This device can be read without end, so the read has to stop at a size limit instead of
  // waiting for the end of the file.
  EXPECT_FALSE(ReadQaScriptFile("/dev/zero", text, error));
  EXPECT_NE(error.find("larger than 16 MB"), std::string::npos) << error;
  EXPECT_FALSE(ReadQaScriptFile("/nonexistent/x.qa", text, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST(QaRunner, ExpectVisibleHiddenAndTappableAskTheHostAndNameWhatHidesIt) {
  FakeHost host;
  host.shown["World/Table"] = true;
  host.shown["ui/Main/GO"] = false;
  host.tappable["World/Table"] = true;
  host.tappable["World/Cup"] = false;
  struct Case {
    const char* line;
    bool passes;
    const char* failure;
  };
  // A path that matches nothing passes expect-hidden but fails expect-visible and expect-tappable.
  // Each failure text joins the path with the reason given by the host.
  const Case cases[] = {
      {"expect-visible World/Table", true, ""},
      {"expect-hidden ui/Main/GO", true, ""},
      {"expect-hidden World/Nothing", true, ""},  // nothing matches: hidden
      {"expect-visible ui/Main/GO", false, "ui/Main/GO is not visible: covered"},
      {"expect-visible World/Nothing", false, "World/Nothing is not visible: nothing matches"},
      {"expect-hidden World/Table", false, "World/Table is visible: shows"},
      {"expect-tappable World/Table", true, ""},
      {"expect-tappable World/Cup", false, "World/Cup is not tappable: a 30 px square"},
      {"expect-tappable World/Nothing", false, "World/Nothing is not tappable: nothing matches"},
  };
  engine::Log::set_stderr(false);
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // The wait gives a passing expectation something to go on to, so that success means the run
    // continued.
    QaRunner r(ParseQaScript(std::string(c.line) + "\nwait 0.1\n", "v.qa", errors), host, 0.1f);
    ASSERT_TRUE(errors.empty()) << c.line;
    Play(r);
    EXPECT_EQ(r.failed(), !c.passes) << c.line;
    if (!c.passes) {
      EXPECT_NE(r.failure().find(c.failure), std::string::npos) << r.failure();
    }
  }
  engine::Log::set_stderr(true);
  std::vector<std::string> errors;
  ParseQaScript("expect-visible\nexpect-hidden a b\nexpect-tappable\n", "bad.qa", errors);
  // One error per line: a path is missing in the first and third, and the second has one too many.
  EXPECT_EQ(errors.size(), 3u);
}

TEST(QaRunner, RefusesToPressOffTheScreenNamingTheLine) {
  FakeHost host;
  // The screen is 450 wide, so x may be 0 or more but must stay below 450: 449.5 is still on it
  // and 450 is not.
  host.targets["World/Edge"] = {449.5f, 10.f};
  host.targets["World/Off"] = {450.f, 10.f};
  host.targets["World/In"] = {200.f, 400.f};
  // Drags are refused for either end, including an end that an offset pushes off the screen: 400 +
  // 500 = 900, past the height of 800.
  const char* lines[] = {
      "tapxy -1 5",
      "tapxy 450 5",
      "tapxy 5 800",
      "tap World/Off",
      "drag World/Off World/In",
      "drag World/In World/Off",
      "drag World/In World/In 0.1 0 500",
      "dragxy 10 10 10 900",
  };
  engine::Log::set_stderr(false);
  for (const char* line : lines) {
    std::vector<std::string> errors;
    QaRunner r(ParseQaScript(std::string("wait 0.1\n") + line + "\n", "edge.qa", errors), host, 0.1f);
    auto f = Play(r);
    EXPECT_TRUE(r.failed()) << line;
    EXPECT_EQ(r.failure().rfind("edge.qa:2: cannot ", 0), 0u) << r.failure();
    EXPECT_NE(r.failure().find("outside the 450 x 800 screen"), std::string::npos) << r.failure();
    // A drag with a bad end must fail before its press, or the game would be left with a finger
    // down.
    for (const Seen& s : f) EXPECT_FALSE(s.down) << line;
  }
  engine::Log::set_stderr(true);
  std::vector<std::string> errors;
  QaRunner ok(ParseQaScript("tap World/Edge\ntapxy 0 0\ndragxy 0 0 449 799 0.1\n", "ok.qa", errors), host,
              0.1f);
  Play(ok);
  EXPECT_FALSE(ok.failed()) << ok.failure();
}

TEST(QaRunner, ScreenSharesArePixelsOfTheScreenItPlaysOn) {
  FakeHost host;
  host.screen = {844.f, 390.f};
  std::vector<std::string> errors;
  QaRunner r(ParseQaScript("tapxy 50% 20%\ndragxy 10% 100 90% 0% 0.05\n", "s.qa", errors), host, 1.f / 60.f);
  ASSERT_TRUE(errors.empty());
  auto f = Play(r);
  ASSERT_EQ(f.size(), 7u);
  // Shares are taken of each side separately: half of 844 is 422, and a fifth of 390 is 78.
  EXPECT_EQ(f[0].pos, engine::Vec2(422.f, 78.f));
  // Shares and plain pixels may be mixed: 10% of 844 is 84.4, while y is given as 100 pixels.
  EXPECT_EQ(f[2].pos, engine::Vec2(84.4f, 100.f));
  EXPECT_EQ(f[6].pos, engine::Vec2(759.6f, 0.f));
  // 100 % lies on the far edge, off the screen; shares are for tapxy and dragxy only.
  engine::Log::set_stderr(false);
  QaRunner edge(ParseQaScript("tapxy 100% 5\n", "e.qa", errors), host, 0.1f);
  Play(edge);
  EXPECT_TRUE(edge.failed());
  engine::Log::set_stderr(true);
  ParseQaScript("tapxy 101% 5\ntapxy -1% 5\npress 50% 5\ntapxy 5x% 5\n", "bad.qa", errors);
  // The earlier scripts added nothing to this list, so the four entries are the four bad lines:
  // two shares out of range, a share given to press, and a malformed number.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("a share of the screen must be from 0 to 100"), std::string::npos) << errors[0];
}

TEST(QaRunner, ScreenshotTakesAFrameOfItsOwnBeforeTheNextInput) {
  FakeHost host;
  std::vector<std::string> errors;
  QaRunner r(ParseQaScript("tapxy 5 5\nscreenshot a.png\ntapxy 7 7\n", "s.qa", errors), host, 0.1f);
  std::vector<std::size_t> shots_by_frame;
  std::vector<Seen> frames;
  // Steps the runner by hand instead of using Play, because the number of screenshots has to be
  // read after each frame.
  for (int i = 0; i < 20; ++i) {
    engine::Input::begin_frame();
    if (!r.Frame()) break;
    shots_by_frame.push_back(host.screenshots.size());
    frames.push_back({engine::Input::pointer_down(), engine::Input::pointer_held(),
                      engine::Input::pointer_up(), engine::Input::pointer_position()});
  }
  ASSERT_EQ(frames.size(), 5u);  // press, release, the screenshot's frame, press, release
  // Still none in the release frame, so the picture cannot be asked for while the tap is being
  // played.
  EXPECT_EQ(shots_by_frame[1], 0u);
  EXPECT_EQ(shots_by_frame[2], 1u);  // asked for in the frame after the release...
  EXPECT_FALSE(frames[2].down || frames[2].held || frames[2].up);  // ...which has no input
  EXPECT_TRUE(frames[3].down);
  EXPECT_EQ(frames[3].pos, engine::Vec2(7, 7));
}
