// QA scripts: a small line language that plays the game by pointer events and checks what a
// player would see. Bug reports, scenario tests and --record all use it.
//
//   # comment                      blank lines and comments are skipped
//   tap PATH                       press and release on a scene object or UI control
//   tapxy X Y                      press and release at a pixel; "N%" is that share of the
//                                  screen's width (X) or height (Y), for every screen shape
//                                  (tap, tapxy, drag and dragxy refuse a pixel off the screen)
//   drag FROM TO [SECONDS [DX DY]] press on FROM, move to TO over SECONDS (0.5), release;
//                                  DX DY: end that far off TO (DY "lift": as far below TO as
//                                  the game holds a repair piece above the finger)
//   dragxy X1 Y1 X2 Y2 [SECONDS]
//   wait SECONDS                   let the game run
//   frames N                       let the game run exactly N frames
//   press X Y / move X Y / release X Y   raw pointer events (one frame each)
//   step SECONDS                   frame step from here on (recordings of windowed play)
//   clock MS                       the UTC clock in ms since 1970 (it then runs with the frames)
//   expect KEY OP VALUE            OP: == != < <= > >= has lacks
//   expect-log TEXT                some line logged so far contains TEXT
//   expect-near PATH PATH PIXELS   the two objects show within PIXELS of each other (a pointer
//                                  standing on its target)
//   expect-visible PATH            a camera that is on draws it (a scene object: one of its or
//                                  its descendants' meshes), its centre is on screen and no UI
//                                  that takes the pointer covers that centre
//   expect-hidden PATH             the opposite (also when nothing matches PATH)
//   expect-tappable PATH           a square of at least 44 pointer pixels (CSS pixels in the
//                                  browser) where a press reaches it, inside the safe area and
//                                  clear of the HUD (app/qa_tappable.h)
//   screenshot FILE                a PNG of the frame that shows the previous command's effect,
//                                  taken before the next command's input (windowed builds only)
//   quit                           quit the game (the quit hook runs)
//   store int|float|text KEY VALUE  before any other command: a saved value the run starts
//                                  from (a store prepared at a later tutorial step)
//
// PATH is "ui/<Window>/<child path>" for a window's control (e.g. ui/MainWindow/Root/GO) or a
// scene path from a root (e.g. World/Car/Canvas/btnGO); a segment "*" matches any child, and
// the first match shown on screen is taken. KEY is a saved key or a live value:
// gold, grade, guide, mode, windows. Pixels are measured from the top-left, y down.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace curio {

// Ranges of a script's numbers: a line outside them is refused with its line number, so no
// count of frames or clock value can overflow on the way to the game.
inline constexpr int kQaMaxFrames = 1'000'000'000;            // frames N
inline constexpr double kQaMaxWaitSeconds = 86'400;           // wait SECONDS: a day
inline constexpr double kQaMaxDragSeconds = 3'600;            // drag ... SECONDS
inline constexpr double kQaMinStep = 0.0001;                  // step SECONDS: 0.0001 to 1
inline constexpr double kQaMaxPixel = 1'000'000;              // |X|, |Y| and expect-near's PIXELS
inline constexpr double kQaMaxClockMs = 253'402'300'799'999;  // clock MS: up to the end of 9999

struct QaCommand {
  enum class Kind {
    Tap,
    TapXY,
    Drag,
    DragXY,
    Wait,
    Frames,
    Press,
    Move,
    Release,
    Step,
    Clock,
    Expect,
    ExpectLog,
    ExpectNear,
    ExpectVisible,
    ExpectHidden,
    ExpectTappable,
    Screenshot,
    Quit
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;                // the whole line, for messages
  std::vector<std::string> words;  // PATHs, KEY/OP/VALUE, TEXT, FILE
  engine::Vec2 a{0.f, 0.f}, b{0.f, 0.f};
  double number = 0.0;    // seconds, frames, ms
  unsigned relative = 0;  // kQaRel* bits: that coordinate of a or b is a percentage of the screen
};

inline constexpr unsigned kQaRelAX = 1u, kQaRelAY = 2u, kQaRelBX = 4u, kQaRelBY = 8u;
inline constexpr unsigned kQaLiftBY = 16u;  // drag's DY is "lift": the host's PieceLift()

// A saved value written into the store before the game reads it.
struct QaStorePreset {
  enum class Type { Int, Float, Text };
  Type type = Type::Int;
  std::string key;
  std::string value;
  int intValue = 0;
  float floatValue = 0.f;
};

struct QaScript {
  std::string name;
  std::vector<QaStorePreset> presets;
  std::vector<QaCommand> commands;
};

// Largest script file read: bigger ones (or a device that never ends) are refused.
inline constexpr std::size_t kQaMaxScriptBytes = 16u << 20;

// Reads a script file into text; false with the reason in error (no such file, a folder, not a
// regular file, larger than kQaMaxScriptBytes, a read error).
// what names the file in the error ("the script", "the save code").
bool ReadQaScriptFile(const std::string& path, std::string& text, std::string& error,
                      std::string_view what = "the script");

// Parses a script; every bad line is an error "name:line: why" and parsing goes on.
QaScript ParseQaScript(std::string_view text, std::string_view name, std::vector<std::string>& errors);

// What the runner needs from the running game.
class QaHost {
 public:
  virtual ~QaHost() = default;
  // Pixel (y down) at which a tap on path lands; nothing with a reason when it cannot.
  virtual std::optional<engine::Vec2> TargetPixel(std::string_view path, std::string& why) = 0;
  // A live value or saved key as text; nothing when unknown.
  virtual std::optional<std::string> Value(std::string_view key) = 0;
  // The screen in pointer pixels (width, height).
  virtual engine::Vec2 ScreenSize() = 0;
  // Whether path shows to a player as expect-visible means it; why says what hides it, or
  // where it shows.
  virtual bool Visible(std::string_view path, std::string& why) = 0;
  // Whether path takes a finger's tap as expect-tappable means it; why says where (the
  // square's size and place) or what stops it.
  virtual bool Tappable(std::string_view path, std::string& why) = 0;
  // Pixels the game holds a dragged repair piece above the finger at this screen.
  virtual float PieceLift() = 0;
  virtual bool Screenshot(const std::string& file, std::string& why) = 0;
  virtual void SetStep(float seconds) = 0;
  virtual void SetClockMs(std::int64_t ms) = 0;
  virtual void Quit() = 0;
};

// Compares a live value with the expected text: numbers numerically, else as text; "has" and
// "lacks" look for an item of a comma-separated list.
bool QaCompare(std::string_view actual, std::string_view op, std::string_view expected);

// Plays a script one frame at a time, as the driver of a platform loop.
class QaRunner {
 public:
  QaRunner(QaScript script, QaHost& host, float step);

  // Injects this frame's input. False when the script is over (finished, quit or failed).
  bool Frame();
  bool failed() const { return failed_; }
  bool finished() const { return index_ >= script_.commands.size(); }
  // The command that was running or due when the script stopped; null once it is over.
  const QaCommand* current() const { return finished() ? nullptr : &script_.commands[index_]; }
  const std::string& failure() const { return failure_; }
  void set_step(float step) { step_ = step; }

 private:
  bool Fail(const QaCommand& c, const std::string& why);
  // Fails the command when the pixel lies off the screen; what names the pixel.
  bool OnScreen(const QaCommand& c, engine::Vec2 p, std::string_view what);
  // A command's pixel with its screen shares (kQaRel* bits) turned into pixels.
  engine::Vec2 Pixel(const QaCommand& c, engine::Vec2 p, unsigned xbit, unsigned ybit);
  // Runs commands that take no frame; stops at the first that does (or at the end).
  bool RunInstant();

  QaScript script_;
  QaHost& host_;
  float step_;
  std::size_t index_ = 0;
  // Progress of the command that spans frames.
  int frame_in_command_ = -1;
  int frames_total_ = 0;
  engine::Vec2 from_{0.f, 0.f}, to_{0.f, 0.f};
  bool failed_ = false;
  bool quit_ = false;
  std::string failure_;
};

// Writes the pointer input of a session as a script that replays it.
class QaRecorder {
 public:
  bool Open(const std::string& path, std::int64_t clock_ms, float step);
  // Call once a frame after the platform fed engine::Input, with the frame's step.
  void Frame(float dt);
  void Close();
  bool is_open() const { return file_ != nullptr; }

 private:
  void FlushIdle();
  std::FILE* file_ = nullptr;
  float step_ = 0.f;
  int idle_ = 0;
  engine::Vec2 last_{-1.f, -1.f};
};

}  // namespace curio
