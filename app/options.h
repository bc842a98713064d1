// Command-line options of the curio program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace curio {

struct Options {
  bool headless = false;
  bool demo = false;
  bool reset = false;
  std::uint64_t frames = 0;  // 0 (not given): run until quit; given, 1 to kMaxFrames
  std::uint64_t seed = 0;
  bool seed_given = false;
  std::string data_dir;     // empty: the platform's default
  std::string content_dir;  // empty: next to the program or the source tree
  std::string script;       // QA script to play
  std::string record;       // where to write the played inputs
  std::string screenshot;   // PNG to write after the frames
  std::string ads = "ok";   // ok | none | fail
  std::string log_file;
  std::string export_file;  // --export: write the saved game as a code to this file, then exit
  std::string import_file;  // --import: load the saved game from a code in this file, then exit
  int width = 450;
  int height = 800;
  bool help = false;
};

inline constexpr std::uint64_t kMaxFrames = 1'000'000'000;
inline constexpr int kMaxScreenSide = 16384;

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* OptionsHelp();
// Checks what the options name on disk before the game starts: the content folder (as found
// from --content), a script that is a file, no --screenshot without a window. False with a
// message naming the flag or folder.
bool CheckOptions(const Options& options, const std::string& content_dir, std::string& error);

}  // namespace curio
