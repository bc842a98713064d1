/*
 * Turns the command line into an Options value and checks it in two stages. ParseOptions looks
 * only at the argument texts and at which options exclude each other, and CheckOptions then asks
 * the disk about the folders and the script that were named. Both stop at the first problem and
 * leave one message in error for the caller to print. In main, export and import runs return
 * between the two stages, so they do not go through CheckOptions.
 */
#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace curio {
namespace {

// from_chars takes no leading space or plus sign, and for an unsigned type no minus. The test on p
// demands that the whole text was used, so "12a" fails, as do an empty text and a number too large
// for 64 bits.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The range is part of the parse: "0", "-5" and "16385" all fail. out may already be overwritten
// when this returns false, so callers must drop it.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out > 0 && out <= kMaxScreenSide;
}

}  // namespace

// The frame limit and the default size are typed into this text by hand, so they must be changed
// along with kMaxFrames and the defaults in Options.
const char* OptionsHelp() {
  return "usage: curio [options]\n"
         "  --headless           run without a window (fixed 1/60 s step)\n"
         "  --frames N           stop after N frames (1 to 1000000000; default: until quit)\n"
         "  --seed S             seed of the random generator\n"
         "  --data-dir DIR       where the saved game lives\n"
         "  --reset              start a fresh game (the old save is kept aside)\n"
         "  --content DIR        content folder (default: found next to the program)\n"
         "  --script FILE        play a QA script\n"
         "  --record FILE        write the inputs of this session as a QA script\n"
         "  --screenshot FILE    write a PNG after the last frame (windowed builds)\n"
         "  --ads ok|none|fail   simulated adverts: always loaded, never loaded, failing\n"
         "  --demo               the renderer's test scene\n"
         "  --size WxH           window or headless screen size in pixels (default 450x800)\n"
         "  --log FILE           also write the log to FILE\n"
         "  --export FILE        write the whole saved game to FILE as a text code, then exit\n"
         "  --import FILE        replace the saved game by the code in FILE (a backup of the\n"
         "                       old one is kept; a damaged code changes nothing), then exit\n"
         "  --help               this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool has_inline = false;
    // Only the first '=' splits, so "--log=a=b" gives the value "a=b". Arguments without the two
    // dashes stay whole.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      has_inline = true;
    }
    auto need = [&](std::string& out) {
      if (has_inline) {
        out = value;
      } else if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      } else {
        // i is the loop's own index, captured by reference: moving it on keeps the loop from
        // reading the value as an option. The value is taken as it stands, even if it starts with
        // dashes.
        out = args[++i];
      }
      // An empty text in Options means "not given", so "--log=" has to fail here or it would pass
      // for an absent option.
      if (out.empty()) {
        error = a + " needs a value, not an empty text";
        return false;
      }
      return true;
    };
    // A switch takes no value: "--headless=yes" is a mistake, not a yes.
    auto on = [&](bool& flag) {
      if (has_inline) {
        error = a + " takes no value, not '" + value + "'";
        return false;
      }
      flag = true;
      return true;
    };
    std::string v;
    if (a == "--headless") {
      if (!on(o.headless)) return std::nullopt;
    } else if (a == "--demo") {
      if (!on(o.demo)) return std::nullopt;
    } else if (a == "--reset") {
      if (!on(o.reset)) return std::nullopt;
    } else if (a == "--help" || a == "-h") {
      if (!on(o.help)) return std::nullopt;
    } else if (a == "--frames") {
      if (!need(v)) return std::nullopt;
      // Zero is refused because Options keeps it for "run until quit".
      if (!ParseU64(v, o.frames) || o.frames < 1 || o.frames > kMaxFrames) {
        error = fmt::format("--frames needs a whole number from 1 to {}, not '{}'", kMaxFrames, v);
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!need(v)) return std::nullopt;
      if (!ParseU64(v, o.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      // Zero is a valid seed, so a separate flag records that one was given.
      o.seed_given = true;
    } else if (a == "--data-dir") {
      if (!need(o.data_dir)) return std::nullopt;
    } else if (a == "--content") {
      if (!need(o.content_dir)) return std::nullopt;
    } else if (a == "--script") {
      if (!need(o.script)) return std::nullopt;
    } else if (a == "--record") {
      if (!need(o.record)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!need(o.screenshot)) return std::nullopt;
    } else if (a == "--log") {
      if (!need(o.log_file)) return std::nullopt;
    } else if (a == "--export") {
      if (!need(o.export_file)) return std::nullopt;
    } else if (a == "--import") {
      if (!need(o.import_file)) return std::nullopt;
    } else if (a == "--ads") {
      if (!need(o.ads)) return std::nullopt;
      if (o.ads != "ok" && o.ads != "none" && o.ads != "fail") {
        error = "--ads takes ok, none or fail, not '" + o.ads + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!need(v)) return std::nullopt;
      auto x = v.find('x');
      // The split is at the first 'x'. "450x800x2" leaves "800x2" for the height, which ParseInt
      // refuses, and "x800" fails on its empty width.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) ||
          !ParseInt(v.substr(x + 1), o.height)) {
        error = fmt::format("--size takes WIDTHxHEIGHT, each 1 to {}, not '{}'", kMaxScreenSide, v);
        return std::nullopt;
      }
    } else {
      // args[i] still holds the argument as typed, including any "=value" part cut from a.
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order of the options does not matter.
  if (!o.export_file.empty() && !o.import_file.empty()) {
    error = "--export and --import cannot be used together";
    return std::nullopt;
  }
  if ((!o.export_file.empty() || !o.import_file.empty()) && o.reset) {
    error = std::string(o.reset && !o.export_file.empty() ? "--export" : "--import") +
            " cannot be used with --reset";
    return std::nullopt;
  }
  return o;
}

bool CheckOptions(const Options& o, const std::string& content_dir, std::string& error) {
  namespace fs = std::filesystem;
  // Passing ec selects the overloads that do not throw; a failed lookup then counts as "not a
  // folder" or "does not exist".
  std::error_code ec;
  if (!o.demo) {
    // Without its tables the game would start with no world, after an error for every file.
    const std::string named =
        o.content_dir.empty() ? "the content folder " + content_dir : "--content " + content_dir;
    if (!fs::is_directory(content_dir, ec)) {
      error = named + " is not a folder";
      return false;
    }
    if (!fs::is_directory(fs::path(content_dir) / "refdata", ec)) {
      error = named + " has no refdata folder: it is not a content folder";
      return false;
    }
  }
  if (!o.screenshot.empty() && o.headless) {
    error = "--screenshot needs a window: it cannot be used with --headless";
    return false;
  }
  // Zero frames means no limit was given, so there would be no last frame to write.
  if (!o.screenshot.empty() && o.frames == 0) {
    error = "--screenshot writes the last of --frames N frames: give --frames too";
    return false;
  }
  if (!o.script.empty()) {
    // One status lookup, which follows symbolic links, answers both questions below.
    const fs::file_status st = fs::status(o.script, ec);
    if (!fs::exists(st)) {
      error = "--script " + o.script + " does not exist";
      return false;
    }
    if (fs::is_directory(st)) {
      error = "--script " + o.script + " is a folder, not a file";
      return false;
    }
  }
  return true;
}

}  // namespace curio
