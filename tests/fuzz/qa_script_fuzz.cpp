// Fuzz target: any text as a QA script, parsed and then played against a fake game for a
// bounded number of frames. Every accepted number must lie inside its documented range, so no
// frame count or clock value can overflow on its way to the game.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/qa_script.h"
#include "engine/core/input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Answers from the path's text, so the same script always meets the same game.
struct FakeHost : curio::QaHost {
  std::optional<engine::Vec2> TargetPixel(std::string_view path, std::string& why) override {
    if (path.size() % 3 == 0) {
      why = "not found";
      return std::nullopt;
    }
    return engine::Vec2(static_cast<float>(path.size() * 7 % 450),
                        static_cast<float>(path.size() * 13 % 800));
  }
  engine::Vec2 ScreenSize() override { return {450.f, 800.f}; }
  bool Visible(std::string_view path, std::string& why) override {
    why = "fuzz";
    return path.size() % 2 == 0;
  }
  bool Tappable(std::string_view path, std::string& why) override {
    why = "fuzz";
    return path.size() % 4 != 1;
  }
  float PieceLift() override { return 66.f; }
  std::optional<std::string> Value(std::string_view key) override {
    if (key == "gold") return std::string("450");
    if (key == "windows") return std::string("MainWindow,SearchWindow");
    if (key.size() % 2 == 0) return std::string(key);
    return std::nullopt;
  }
  bool Screenshot(const std::string&, std::string& why) override {
    why = "headless";
    return false;
  }
  void SetStep(float seconds) override { FUZZ_CHECK(seconds >= curio::kQaMinStep && seconds <= 1.f); }
  void SetClockMs(std::int64_t ms) override {
    FUZZ_CHECK(ms >= 0 && static_cast<double>(ms) <= curio::kQaMaxClockMs);
  }
  void Quit() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  curio_fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curio;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  QaScript script = ParseQaScript(text, "fuzz.qa", errors);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  FUZZ_CHECK(script.commands.size() + errors.size() <= lines);
  for (const std::string& e : errors) FUZZ_CHECK(e.rfind("fuzz.qa:", 0) == 0);
  for (const QaCommand& c : script.commands) {
    FUZZ_CHECK(c.line >= 1 && static_cast<std::size_t>(c.line) <= lines);
    FUZZ_CHECK(std::isfinite(c.number) && std::isfinite(c.a.x) && std::isfinite(c.a.y) &&
               std::isfinite(c.b.x) && std::isfinite(c.b.y));
    switch (c.kind) {
      case QaCommand::Kind::Frames:
        FUZZ_CHECK(c.number >= 0 && c.number <= kQaMaxFrames && c.number == std::floor(c.number));
        break;
      case QaCommand::Kind::Wait:
        FUZZ_CHECK(c.number >= 0 && c.number <= kQaMaxWaitSeconds);
        break;
      case QaCommand::Kind::Clock:
        FUZZ_CHECK(c.number >= 0 && c.number <= kQaMaxClockMs);
        break;
      default:
        break;
    }
  }
  // Play a bounded number of frames; a long wait simply runs out of them.
  FakeHost host;
  QaRunner runner(std::move(script), host, 1.f / 60.f);
  for (int frame = 0; frame < 3000; ++frame) {
    engine::Input::begin_frame();
    if (!runner.Frame()) break;
  }
  FUZZ_CHECK(!runner.failed() || runner.failure().rfind("fuzz.qa:", 0) == 0);
  return 0;
}
