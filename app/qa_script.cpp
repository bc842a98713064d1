/*
 * Parses a line-based script into commands, plays them by injecting pointer input and checking
 * values through a QaHost, and records live input in the same format. The parser collects an error
 * for each bad line and still returns the good ones, so errors must be checked before playing. The
 * runner's Frame is called once per game frame until it returns false: commands that need no time
 * run in a burst in RunInstant, and the others are spread over calls, with index_ and
 * frame_in_command_ keeping the place. The first failure ends a run for good. A recording needs
 * Open first and Close last, since Close writes the pending idle frames and the final quit.
 */
#include "app/qa_script.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/float_text.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace curio {
namespace {

// Spaces and tabs separate words and there is no quoting, so a word cannot hold a blank. Commands
// that take free text use Rest on the original line instead.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Trailing blanks bring the skip to the end of the line; without this break an empty word
    // would be added.
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    words.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// Infinity and NaN are refused even if the parser reads them, so range checks and comparisons see
// finite numbers only.
bool ToDouble(std::string_view s, double& out) {
  return engine::text_to_double(s, out) == engine::FloatParse::Ok && std::isfinite(out);
}

// Text after the first n words of a line, as written.
std::string Rest(std::string_view line, int n) {
  // Skips n words, then trims both ends but keeps inner blanks: for "expect k ==  a  b " and n = 3
  // the result is "a  b".
  std::size_t i = 0;
  for (int w = 0; w < n; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view r = line.substr(i);
  while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
  return std::string(r);
}

// Whole frames for a span of time; the parser's limits keep it far inside an int, and a step
// outside them (a host that set one itself) is held to the frame limit.
int FramesFor(double seconds, float step) {
  // Written as a negation so that NaN gives zero frames too.
  if (!(seconds > 0.0)) return 0;
  const double frames = step > 0.f ? seconds / static_cast<double>(step) : kQaMaxFrames;
  // Stops large values, infinity and NaN before lround, whose result would not be usable for them.
  if (!(frames < kQaMaxFrames)) return kQaMaxFrames;
  // Rounds to the nearest frame but keeps any positive span at one or more: 0.5 s at a step of 0.1
  // is 5 frames, and 0.01 s would round to 0 and becomes 1.
  return std::max(1, static_cast<int>(std::lround(frames)));
}

// Why a number is out of its range, for the error line.
std::string Range(std::string_view what, double lo, double hi) {
  return fmt::format("{} must be from {} to {}", what, lo, hi);
}

}  // namespace

// The caller may use text only when this returns true, since a failed read can leave part of the
// file in it. The what argument names the kind of file in the messages.
bool ReadQaScriptFile(const std::string& path, std::string& text, std::string& error, std::string_view what) {
  namespace fs = std::filesystem;
  // The error_code overload reports a failed status here instead of throwing.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    error = fmt::format("{} {} does not exist", what, path);
    return false;
  }
  // Tested separately because on some platforms a folder opens as a stream without error and fails
  // only when read.
  if (fs::is_directory(st)) {
    error = fmt::format("{} {} is a folder, not a file", what, path);
    return false;
  }
  // Binary mode keeps line endings as they are in the file; the parser strips the carriage return
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read {} {}", what, path);
    return false;
  }
  // Read at most one byte past the limit: enough to know the file is too large, whatever it is.
  text.clear();
  char buf[64 * 1024];
  // The size is tested between blocks of 64 KB, so text can run past the limit by up to one block
  // before the loop stops.
  while (text.size() <= kQaMaxScriptBytes) {
    in.read(buf, sizeof buf);
    // The last, short block sets the stream's fail and end flags but still delivers bytes, so the
    // count decides, not the stream state.
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    text.append(buf, static_cast<std::size_t>(got));
  }
  if (text.size() > kQaMaxScriptBytes) {
    error = fmt::format("{} {} is larger than {} MB", what, path, kQaMaxScriptBytes >> 20);
    text.clear();
    return false;
  }
  // Only bad() means a real read error here; fail() is also set by simply reaching the end of the
  // file.
  if (in.bad()) {
    error = fmt::format("cannot read {} {}", what, path);
    return false;
  }
  return true;
}

// Commands and store presets go into separate lists of the script. A refused line adds one entry
// to errors and nothing to either list.
QaScript ParseQaScript(std::string_view text, std::string_view name, std::vector<std::string>& errors) {
  QaScript script;
  script.name = std::string(name);
  int line_no = 0;
  std::size_t pos = 0;
  // A last line without a newline sets end to the text's size and pos to one past it, so the loop
  // also ends after a continue on that line.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so the numbers in messages match the file.
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = SplitWords(line);
    // Words are never empty, so the first character can be read. A "#" starts a comment only as
    // the first character of the first word; later in a line it is ordinary text.
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    QaCommand c;
    c.line = line_no;
    // The line is kept as written because a failure during play quotes it.
    c.text = std::string(line);
    const std::string& verb = words[0];
    auto bad = [&](const std::string& why) {
      errors.push_back(fmt::format("{}:{}: {}: {}", name, line_no, why, c.text));
    };
    // A missing word counts as unreadable, so callers need no bounds check of their own.
    auto number = [&](std::size_t i, double& out) { return i < words.size() && ToDouble(words[i], out); };
    // A number that reads but lies outside its range: the line is refused with the reason.
    std::string range_error;
    auto within = [&](double v, double lo, double hi, std::string_view what) {
      if (v >= lo && v <= hi) return true;
      // The first range error of a line is kept, and below it takes the place of the general
      // message.
      if (range_error.empty()) range_error = Range(what, lo, hi);
      return false;
    };
    // A pixel, or "N%" of the screen's width (x) or height (y): one line for every screen shape.
    auto pixel = [&](std::size_t i, double& out, unsigned bit = 0) {
      // A percentage is read only where the caller passes a bit. Press, move, release and a drag's
      // offset pass none, so "50%" is refused there. The bit is kept in c.relative because the
      // share can be turned into pixels only at play time, when the screen size is known.
      if (i < words.size() && words[i].size() > 1 && words[i].back() == '%' && bit != 0) {
        if (!ToDouble(std::string_view(words[i]).substr(0, words[i].size() - 1), out)) return false;
        c.relative |= bit;
        return within(out, 0, 100, "a share of the screen");
      }
      return number(i, out) && within(out, -kQaMaxPixel, kQaMaxPixel, "a pixel coordinate");
    };
    // Counts the arguments without the verb.
    const std::size_t n = words.size() - 1;
    bool ok = true;
    // These start unset and are filled by the number and pixel calls in the conditions. A branch
    // may read them only after those calls have succeeded.
    double x1, y1, x2, y2, s;
    // A known verb with the wrong count or form of arguments matches no branch and ends in the
    // last else, which refuses the line.
    if (verb == "tap" && n == 1) {
      c.kind = QaCommand::Kind::Tap;
      c.words = {words[1]};
    } else if (verb == "tapxy" && n == 2 && pixel(1, x1, kQaRelAX) && pixel(2, y1, kQaRelAY)) {
      c.kind = QaCommand::Kind::TapXY;
      c.a = {static_cast<float>(x1), static_cast<float>(y1)};
    } else if (verb == "drag" && (n == 2 || n == 3 || n == 5)) {
      c.kind = QaCommand::Kind::Drag;
      c.words = {words[1], words[2]};
      // Half a second is the default when no duration is given.
      c.number = 0.5;
      if (n >= 3 && !(number(3, c.number) && within(c.number, 0, kQaMaxDragSeconds, "a drag's seconds")))
        ok = false;
      // The finger ends that many pixels off TO (a piece held above the finger lands on TO);
      // "lift" is the height the game holds a piece above the finger at this screen.
      const bool lift = n == 5 && words[5] == "lift";
      // With "drag A B 1 0 lift" the stored offset is (0, 0) plus the lift bit, and the runner
      // adds the real height when the drag starts.
      if (lift) y2 = 0;
      if (n == 5 && !(pixel(4, x2) && (lift || pixel(5, y2))))
        ok = false;
      else if (n == 5)
        c.b = {static_cast<float>(x2), static_cast<float>(y2)};
      if (lift) c.relative |= kQaLiftBY;
    } else if (verb == "dragxy" && (n == 4 || n == 5) && pixel(1, x1, kQaRelAX) && pixel(2, y1, kQaRelAY) &&
               pixel(3, x2, kQaRelBX) && pixel(4, y2, kQaRelBY)) {
      c.kind = QaCommand::Kind::DragXY;
      c.a = {static_cast<float>(x1), static_cast<float>(y1)};
      c.b = {static_cast<float>(x2), static_cast<float>(y2)};
      c.number = 0.5;
      if (n == 5 && !(number(5, c.number) && within(c.number, 0, kQaMaxDragSeconds, "a drag's seconds")))
        ok = false;
    } else if (verb == "wait" && n == 1 && number(1, s) &&
               within(s, 0, kQaMaxWaitSeconds, "wait's seconds")) {
      c.kind = QaCommand::Kind::Wait;
      c.number = s;
    } else if (verb == "frames" && n == 1 && number(1, s) && s == std::floor(s) &&
               within(s, 0, kQaMaxFrames, "frames")) {
      // Only whole counts get here. Zero is allowed and takes no frame at all when played.
      c.kind = QaCommand::Kind::Frames;
      c.number = s;
    } else if ((verb == "press" || verb == "move" || verb == "release") && n == 2 && pixel(1, x1) &&
               pixel(2, y1)) {
      c.kind = verb == "press"  ? QaCommand::Kind::Press
               : verb == "move" ? QaCommand::Kind::Move
                                : QaCommand::Kind::Release;
      c.a = {static_cast<float>(x1), static_cast<float>(y1)};
    } else if (verb == "step" && n == 1 && number(1, s) && within(s, kQaMinStep, 1, "step's seconds")) {
      c.kind = QaCommand::Kind::Step;
      c.number = s;
    } else if (verb == "clock" && n == 1 && number(1, s) && within(s, 0, kQaMaxClockMs, "clock's ms")) {
      c.kind = QaCommand::Kind::Clock;
      // A fraction of a millisecond is rounded off: 1000.4 becomes 1000.
      c.number = std::round(s);
    } else if (verb == "expect" && n >= 3) {
      static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "has", "lacks"};
      bool known = false;
      for (const char* op : ops) known = known || words[2] == op;
      // A mistyped operator is reported while parsing, before anything is played. The continue
      // keeps the general message from being added as a second error.
      if (!known) {
        bad("unknown comparison '" + words[2] + "'");
        continue;
      }
      c.kind = QaCommand::Kind::Expect;
      // The expected value is the rest of the line, so it may contain spaces.
      c.words = {words[1], words[2], Rest(line, 3)};
    } else if (verb == "expect-near" && n == 3 && number(3, s) &&
               within(s, 0, kQaMaxPixel, "expect-near's pixels")) {
      c.kind = QaCommand::Kind::ExpectNear;
      c.words = {words[1], words[2]};
      c.number = s;
    } else if (verb == "expect-tappable" && n == 1) {
      c.kind = QaCommand::Kind::ExpectTappable;
      c.words = {words[1]};
    } else if ((verb == "expect-visible" || verb == "expect-hidden") && n == 1) {
      c.kind = verb == "expect-visible" ? QaCommand::Kind::ExpectVisible : QaCommand::Kind::ExpectHidden;
      c.words = {words[1]};
    } else if (verb == "expect-log" && n >= 1) {
      c.kind = QaCommand::Kind::ExpectLog;
      c.words = {Rest(line, 1)};
    } else if (verb == "screenshot" && n == 1) {
      c.kind = QaCommand::Kind::Screenshot;
      c.words = {words[1]};
    } else if (verb == "store" && n >= 3 &&
               (words[1] == "int" || words[1] == "float" || words[1] == "text")) {
      // A preset keeps no place among the commands, so one written after a command could not take
      // effect at that point and is refused.
      if (!script.commands.empty()) {
        bad("store comes before every other command");
        continue;
      }
      QaStorePreset preset;
      preset.key = words[2];
      preset.value = Rest(line, 3);
      double v = 0.0;
      if (words[1] == "text") {
        preset.type = QaStorePreset::Type::Text;
      } else if (!number(3, v) || n != 3) {
        // Int and float take exactly one word as their value, while a text preset takes the rest
        // of the line.
        bad("a number is needed");
        continue;
      } else if (words[1] == "int") {
        // The bound is the same on both sides, so -2147483648 is refused as well. It keeps the
        // cast to int below in range.
        if (v != std::floor(v) || std::fabs(v) > 2147483647.0) {
          bad("not a whole number");
          continue;
        }
        preset.type = QaStorePreset::Type::Int;
        preset.intValue = static_cast<int>(v);
      } else {
        preset.type = QaStorePreset::Type::Float;
        preset.floatValue = static_cast<float>(v);
      }
      script.presets.push_back(std::move(preset));
      if (end == text.size()) break;
      continue;
    } else if (verb == "quit" && n == 0) {
      c.kind = QaCommand::Kind::Quit;
    } else {
      ok = false;
    }
    // A number that was read but lies out of range gets its limits in the message, which helps
    // more than the general one.
    if (!ok && !range_error.empty()) {
      bad(range_error);
      continue;
    }
    if (!ok) {
      bad("cannot read this line");
      continue;
    }
    script.commands.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return script;
}

// Has and lacks treat the actual value as a comma-separated list. The other operators compare as
// numbers when both sides are numbers, and otherwise as text.
bool QaCompare(std::string_view actual, std::string_view op, std::string_view expected) {
  if (op == "has" || op == "lacks") {
    bool found = false;
    std::size_t i = 0;
    // Items must match whole and blanks are not trimmed: "AB,C" has "C" but does not have "A". The
    // "<=" lets the last item be examined too.
    while (i <= actual.size()) {
      std::size_t j = actual.find(',', i);
      if (j == std::string_view::npos) j = actual.size();
      if (actual.substr(i, j - i) == expected) found = true;
      i = j + 1;
    }
    return op == "has" ? found : !found;
  }
  double a, e;
  // As numbers "10" is greater than "9" and "3.0" equals "3"; as text neither would hold.
  if (ToDouble(actual, a) && ToDouble(expected, e)) {
    if (op == "==") return a == e;
    if (op == "!=") return a != e;
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e;
    return false;
  }
  // Text is ordered character by character, so "10" is less than "9x".
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  return false;
}

// A log capture for expect-log that lives as long as the process plays scripts.
static engine::LogCapture& ScriptLog() {
  // One capture serves all runners and is built on the first call. Creating a new runner clears
  // it, so a run that is still going would lose its lines.
  static engine::LogCapture capture;
  return capture;
}

// The step must be the one the host is already running at: it is used to turn seconds into frames
// and is not passed on to the host here. The host is held by reference and must outlive the
// runner.
QaRunner::QaRunner(QaScript script, QaHost& host, float step)
    : script_(std::move(script)), host_(host), step_(step) {
  // expect-log looks at what this script's run logged, not at earlier scripts of the process.
  ScriptLog().clear();
}

// Always returns false, so callers can log, mark the run as failed and leave in one return
// statement.
bool QaRunner::Fail(const QaCommand& c, const std::string& why) {
  failed_ = true;
  failure_ = fmt::format("{}:{}: {} ({})", script_.name, c.line, why, c.text);
  engine::Log::error("qa: " + failure_);
  return false;
}

bool QaRunner::OnScreen(const QaCommand& c, engine::Vec2 p, std::string_view what) {
  const engine::Vec2 s = host_.ScreenSize();
  // The far edges are outside: on a screen 1920 wide, x = 1919.5 passes and 1920 does not, so a
  // coordinate of 100% is refused.
  if (p.x >= 0.f && p.y >= 0.f && p.x < s.x && p.y < s.y) return true;
  return Fail(
      c, fmt::format("{} ({:.0f}, {:.0f}) is outside the {:.0f} x {:.0f} screen", what, p.x, p.y, s.x, s.y));
}

// Each axis has its own bit, so one line can mix percentages and pixels: 25% on a screen 1080 wide
// is x = 270, while an unmarked y passes unchanged.
engine::Vec2 QaRunner::Pixel(const QaCommand& c, engine::Vec2 p, unsigned xbit, unsigned ybit) {
  const engine::Vec2 s = host_.ScreenSize();
  if (c.relative & xbit) p.x = p.x / 100.f * s.x;
  if (c.relative & ybit) p.y = p.y / 100.f * s.y;
  return p;
}

// Runs commands until one needs frames. True means such a command waits at index_ or the script is
// at its end, so the caller must still check index_; false means a failure or quit.
bool QaRunner::RunInstant() {
  while (index_ < script_.commands.size()) {
    const QaCommand& c = script_.commands[index_];
    using K = QaCommand::Kind;
    switch (c.kind) {
      case K::Step:
        // Both copies must change together: the runner's converts seconds to frames and the host's
        // sets how long a frame is.
        step_ = static_cast<float>(c.number);
        host_.SetStep(step_);
        break;
      case K::Clock:
        host_.SetClockMs(std::llround(c.number));
        break;
      case K::Expect: {
        auto v = host_.Value(c.words[0]);
        // An unknown name fails whatever the operator is, so a misspelled key cannot satisfy "!="
        // or "lacks".
        if (!v) return Fail(c, "no value named '" + c.words[0] + "'");
        if (!QaCompare(*v, c.words[1], c.words[2]))
          return Fail(c,
                      fmt::format("expected {} {} {}, but it is {}", c.words[0], c.words[1], c.words[2], *v));
        break;
      }
      case K::ExpectLog:
        if (!ScriptLog().contains(c.words[0])) return Fail(c, "no log line contains '" + c.words[0] + "'");
        break;
      case K::ExpectNear: {
        std::string why;
        auto a = host_.TargetPixel(c.words[0], why);
        if (!a) return Fail(c, c.words[0] + " is not on screen: " + why);
        auto b = host_.TargetPixel(c.words[1], why);
        if (!b) return Fail(c, c.words[1] + " is not on screen: " + why);
        const float d = std::hypot(a->x - b->x, a->y - b->y);
        // The limit itself passes: points at (10, 10) and (13, 14) are 5 pixels apart and meet a
        // limit of 5.
        if (d > c.number)
          return Fail(c, fmt::format("they are {:.0f} pixels apart, at ({:.0f}, {:.0f}) and ({:.0f}, {:.0f})",
                                     d, a->x, a->y, b->x, b->y));
        break;
      }
      case K::ExpectVisible: {
        std::string why;
        if (!host_.Visible(c.words[0], why)) return Fail(c, c.words[0] + " is not visible: " + why);
        break;
      }
      case K::ExpectHidden: {
        std::string why;
        if (host_.Visible(c.words[0], why)) return Fail(c, c.words[0] + " is visible: " + why);
        break;
      }
      case K::ExpectTappable: {
        std::string why;
        if (!host_.Tappable(c.words[0], why)) return Fail(c, c.words[0] + " is not tappable: " + why);
        // The figure for reports: how large the target is at this screen shape.
        const engine::Vec2 s = host_.ScreenSize();
        engine::Log::info(fmt::format("qa: tappable at {:.0f}x{:.0f}: {}: {}", s.x, s.y, c.words[0], why));
        break;
      }
      case K::Quit:
        quit_ = true;
        host_.Quit();
        // Commands after quit are never run: the index jumps to the end, and quit_ stops later
        // calls to Frame.
        index_ = script_.commands.size();
        return false;
      default:
        // Leaves without advancing index_, so Frame finds this same command and starts it.
        return true;  // takes frames
    }
    ++index_;
  }
  return true;
}

// Each call that returns true stands for one frame of the script. Checks that follow a command run
// at the start of the call after its last frame, so an expect after a tap comes one call later
// than the release.
bool QaRunner::Frame() {
  if (failed_ || quit_) return false;
  for (;;) {
    // A negative value means that no command is under way and the next one has to be set up.
    if (frame_in_command_ < 0) {
      if (!RunInstant()) return false;
      if (index_ >= script_.commands.size()) return false;
      const QaCommand& c = script_.commands[index_];
      using K = QaCommand::Kind;
      frame_in_command_ = 0;
      std::string why;
      switch (c.kind) {
        case K::Tap: {
          // The target is located once, when the command starts. If it moves afterwards, the
          // release still goes to the first place.
          auto p = host_.TargetPixel(c.words[0], why);
          if (!p) return Fail(c, "cannot tap " + c.words[0] + ": " + why);
          if (!OnScreen(c, *p, "cannot tap " + c.words[0] + ": it shows at")) return false;
          from_ = to_ = *p;
          // One frame for the press and one for the release, so the two never share a frame.
          frames_total_ = 2;
          break;
        }
        case K::TapXY:
          from_ = to_ = Pixel(c, c.a, kQaRelAX, kQaRelAY);
          if (!OnScreen(c, from_, "cannot tap the pixel")) return false;
          frames_total_ = 2;
          break;
        case K::Drag: {
          auto p = host_.TargetPixel(c.words[0], why);
          if (!p) return Fail(c, "cannot drag from " + c.words[0] + ": " + why);
          auto q = host_.TargetPixel(c.words[1], why);
          if (!q) return Fail(c, "cannot drag to " + c.words[1] + ": " + why);
          from_ = *p;
          to_ = *q + c.b;
          // Added to y, which grows downwards, so the finger ends below the target and the piece
          // held above it lands there.
          if (c.relative & kQaLiftBY) to_.y += host_.PieceLift();
          if (!OnScreen(c, from_, "cannot drag from " + c.words[0] + ": it shows at") ||
              !OnScreen(c, to_, "cannot drag to " + c.words[1] + ": the drag ends at"))
            return false;
          // The two extra frames are the press and the release. 0.5 s at a step of 0.1 gives 7:
          // press on frame 0, moves on 1 to 5, release on 6. Zero seconds leaves just the press
          // and the release.
          frames_total_ = FramesFor(c.number, step_) + 2;
          break;
        }
        case K::DragXY:
          from_ = Pixel(c, c.a, kQaRelAX, kQaRelAY);
          to_ = Pixel(c, c.b, kQaRelBX, kQaRelBY);
          if (!OnScreen(c, from_, "cannot drag from the pixel") ||
              !OnScreen(c, to_, "cannot drag to the pixel"))
            return false;
          frames_total_ = FramesFor(c.number, step_) + 2;
          break;
        case K::Wait:
          frames_total_ = FramesFor(c.number, step_);
          break;
        case K::Frames:
          frames_total_ = static_cast<int>(c.number);
          break;
        case K::Press:
        case K::Move:
        case K::Release:
          // These are sent as given, without the screen check that taps and drags get.
          from_ = to_ = c.a;
          frames_total_ = 1;
          break;
        case K::Screenshot:
          // A frame of its own with no input: the PNG shows the state the previous command left,
          // not the first frame of the next one.
          if (!host_.Screenshot(c.words[0], why)) engine::Log::warning("qa: screenshot skipped: " + why);
          // The frame is spent whether or not a picture was written, so a script keeps the same
          // timing with and without drawing.
          frames_total_ = 1;
          break;
        default:
          frames_total_ = 0;
          break;
      }
      // A wait or frames of zero is dropped here, and the loop goes on to the next command within
      // the same call.
      if (frames_total_ == 0) {
        frame_in_command_ = -1;
        ++index_;
        continue;
      }
    }
    const QaCommand& c = script_.commands[index_];
    using K = QaCommand::Kind;
    const int f = frame_in_command_;
    switch (c.kind) {
      case K::Tap:
      case K::TapXY:
        if (f == 0)
          engine::Input::inject_down(from_.x, from_.y);
        else
          engine::Input::inject_up(to_.x, to_.y);
        break;
      case K::Drag:
      case K::DragXY: {
        if (f == 0) {
          engine::Input::inject_down(from_.x, from_.y);
        } else if (f == frames_total_ - 1) {
          engine::Input::inject_up(to_.x, to_.y);
        } else {
          // Moves happen only for f from 1 to frames_total_ - 2, so the divisor is at least 1. The
          // last move has t = 1, which puts the finger on the end point one frame before the
          // release.
          const float t = static_cast<float>(f) / static_cast<float>(frames_total_ - 2);
          const engine::Vec2 p = from_ + (to_ - from_) * std::min(t, 1.f);
          engine::Input::inject_move(p.x, p.y);
        }
        break;
      }
      case K::Press:
        engine::Input::inject_down(from_.x, from_.y);
        break;
      case K::Move:
        engine::Input::inject_move(from_.x, from_.y);
        break;
      case K::Release:
        engine::Input::inject_up(from_.x, from_.y);
        break;
      default:
        break;
    }
    // After its last frame the command is closed, and the next call sets up the one that follows.
    if (++frame_in_command_ >= frames_total_) {
      frame_in_command_ = -1;
      ++index_;
    }
    return true;
  }
}

// The recording opens with the clock and step, so a replay starts from the same time and frame
// length. On failure file_ stays null, which makes Frame and Close do nothing.
bool QaRecorder::Open(const std::string& path, std::int64_t clock_ms, float step) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    engine::Log::error("qa: cannot write the recording " + path);
    return false;
  }
  step_ = step;
  // Nine significant digits are enough to read a float back exactly.
  std::fprintf(file_, "# recorded by curio --record\nclock %lld\nstep %.9g\n",
               static_cast<long long>(clock_ms), static_cast<double>(step));
  return true;
}

// Frames without a pointer event are only counted, then written as one line. This must run before
// any other line is written, or the replay would have the pause in the wrong place.
void QaRecorder::FlushIdle() {
  if (idle_ > 0) std::fprintf(file_, "frames %d\n", idle_);
  idle_ = 0;
}

void QaRecorder::Frame(float dt) {
  if (!file_) return;
  // The idle frames counted so far ran at the old step, so they are written before the new step
  // line. The comparison is exact, so even a tiny change of dt is recorded.
  if (dt != step_) {
    FlushIdle();
    step_ = dt;
    std::fprintf(file_, "step %.9g\n", static_cast<double>(dt));
  }
  const engine::Vec2 p = engine::Input::pointer_position();
  const char* verb = nullptr;
  // A pointer that is held without moving gets no verb and counts as an idle frame.
  if (engine::Input::pointer_down())
    verb = "press";
  else if (engine::Input::pointer_up())
    verb = "release";
  else if (engine::Input::pointer_held() && p != last_)
    verb = "move";
  // Tested before verb is used, because verb would be "press" here and the release would be lost.
  if (engine::Input::pointer_down() && engine::Input::pointer_up()) {
    // Press and release inside one frame: replay them as two frames.
    FlushIdle();
    std::fprintf(file_, "press %.9g %.9g\nrelease %.9g %.9g\n", static_cast<double>(p.x),
                 static_cast<double>(p.y), static_cast<double>(p.x), static_cast<double>(p.y));
  } else if (verb) {
    FlushIdle();
    std::fprintf(file_, "%s %.9g %.9g\n", verb, static_cast<double>(p.x), static_cast<double>(p.y));
  } else {
    ++idle_;
  }
  // Updated on idle frames too, so a move is judged against the previous frame and not against the
  // last position written.
  last_ = p;
  // Flushed every frame so that a crash loses little more than the idle frames not yet written.
  std::fflush(file_);
}

// The idle frames go out before quit, or the replay would end too early. Clearing file_ makes a
// second Close, or a Frame after it, do nothing.
void QaRecorder::Close() {
  if (!file_) return;
  FlushIdle();
  std::fprintf(file_, "quit\n");
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace curio
