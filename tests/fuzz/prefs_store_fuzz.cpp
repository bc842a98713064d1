// Fuzz target: whole database files. A played store is made once; each input truncates it
// and flips bytes in it, and the store opens the result. Whatever the damage: the open never
// crashes and always gives a store; a database moved aside is kept byte for byte; what the
// game writes next survives a reopen; every value that came through the first open is still
// there after it.
//
// Input: 4 bytes (little endian) of a length to cut the file to (kept whole when above its
// size), then 3-byte flips: a 16-bit offset (modulo the size) and a byte to xor there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dir;
std::string g_played;  // the played store's bytes

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

engine::SqlitePrefsOptions Options() {
  engine::SqlitePrefsOptions o;
  o.checkpoint = engine::SqlitePrefsOptions::Checkpoint::Manual;  // no worker thread per input
  return o;
}

// The keys a museum a few rooms into the game holds, of every kind the store keeps.
void Play(engine::SqlitePrefsStore& s) {
  s.set_string("Gold", "12480");
  s.set_string("OFFSET_GOLD", "310");
  s.set_int("Grade", 4);
  s.set_int("GUIDE_INDEX", 16);
  s.set_int("LINE_LEVEL", 3);
  s.set_float("INCOME_TIME", 123.5f);
  s.set_string("OfflineDate", "1800000000");
  s.set_string("MAP_SEARCH_TIMES", "4/2/0/0/0");
  s.set_string("SELL_DATA", "3,125/7,40.5/");
  const char* items[] = {"TeaBowl", "MantelClock", "Gramophone", "Globe", "Camera", "Lamp", "Vase", "Radio"};
  for (const char* item : items) {
    const std::string n(item);
    s.set_string("LEVEL_COUNT_" + n, "1/0/2/0/0");
    s.set_string("PIECE_COUNT_DATA_" + n, "1/1/0/2");
    s.set_int("ITEM_SHOWING_LEVEL_" + n, 2);
    s.set_int("IS_UNLOCK_" + n, 1);
  }
  for (int area = 101; area <= 105; ++area) {
    s.set_int("AREA_UNLOCK_" + std::to_string(area), area < 103);
    s.set_string("AREA_SHOW_DATA_" + std::to_string(area), "101/102/0/0/0");
  }
  for (int b = 0; b < 9; ++b) s.set_string("BoostTotalTime_Boost_x" + std::to_string(b), "1800000300");
}

// Databases kept aside; each must hold exactly `bytes` when given.
std::size_t CountAside(const std::string* bytes) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(g_dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("prefs.db.corrupt-", 0) != 0 || name.ends_with("-wal") || name.ends_with("-shm")) continue;
    ++n;
    if (bytes) FUZZ_CHECK(ReadFile(e.path()) == *bytes);
  }
  return n;
}

void Clean() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(g_dir, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  curio_fuzz::QuietLog();
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  g_dir = base / ("curio-prefs-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(g_dir);
  {
    auto store = engine::SqlitePrefsStore::open(g_dir / "prefs.db", Options());
    FUZZ_CHECK(store != nullptr);
    Play(*store);
    store->commit();
  }  // closed with a checkpoint: the whole game is in the main file
  g_played = ReadFile(g_dir / "prefs.db");
  FUZZ_CHECK(!g_played.empty());
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes = g_played;
  if (size >= 4) {
    const std::uint32_t cut =
        data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    if (cut < bytes.size()) bytes.resize(cut);
    for (std::size_t i = 4; i + 3 <= size && !bytes.empty(); i += 3) {
      const std::size_t at = (data[i] | (data[i + 1] << 8)) % bytes.size();
      bytes[at] = static_cast<char>(bytes[at] ^ data[i + 2]);
    }
  }
  Clean();
  const fs::path file = g_dir / "prefs.db";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  std::vector<std::pair<std::string, std::string>> seen;
  {
    auto store = engine::SqlitePrefsStore::open(file, Options());
    FUZZ_CHECK(store != nullptr);  // the folder is writable: a damaged store is replaced
    store->cache().for_each([&](std::string_view key, const engine::PrefsValue&) {
      if (auto text = store->get_text(key)) seen.emplace_back(std::string(key), *text);
    });
    store->set_int("fuzz_probe", 42);
    store->commit();
    FUZZ_CHECK(store->failing_commits() == 0);
  }
  // A store moved aside is the input, byte for byte.
  const std::size_t aside = CountAside(&bytes);
  // The next start finds what the game wrote and everything it had read, and moves nothing.
  auto again = engine::SqlitePrefsStore::open(file, Options());
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->get_int("fuzz_probe", 0) == 42);
  for (const auto& [key, text] : seen) FUZZ_CHECK(again->get_text(key) == text);
  FUZZ_CHECK(CountAside(nullptr) == aside);
  return 0;
}
