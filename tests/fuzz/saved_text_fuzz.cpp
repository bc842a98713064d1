// Fuzz target: stored texts (money, time stamps, int lists, sale lists) as a corrupted or
// hand-edited store might hold them, and save codes as a player might paste them. The first
// byte picks the reader; the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/save_code.h"
#include "game/data/save_codec.h"
#include "game/data/util.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  curio_fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curio;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0: {  // money
      double v = 1;
      const bool ok = Util::TryDoubleParse(text, v);
      FUZZ_CHECK(std::isfinite(v) && (ok || v == 0));
      const auto stored = SaveCodec::FormatMoney(v);
      FUZZ_CHECK(stored.has_value());
      double back = 0;
      FUZZ_CHECK(Util::TryDoubleParse(*stored, back) && back == std::round(v) + 0.0);
      break;
    }
    case 1: {  // 64-bit time stamp
      long long v = 0;
      const bool ok = Util::ParseInt64(text, v);
      const std::int64_t read = SaveCodec::ParseInt64("fuzz", text, -1);
      FUZZ_CHECK(ok ? read == v : read == -1);
      if (ok) FUZZ_CHECK(SaveCodec::ParseInt64("fuzz", SaveCodec::FormatInt64(v), -1) == v);
      break;
    }
    case 2: {  // int list
      const std::vector<int> list = SaveCodec::ParseIntList("fuzz", text);
      FUZZ_CHECK(list.empty() == text.empty());
      FUZZ_CHECK(SaveCodec::ParseIntList("fuzz", SaveCodec::JoinIntList(list)) == list);
      break;
    }
    case 3: {  // sale list
      const std::vector<SaleEntry> sales = SaveCodec::ParseSaleList("fuzz", text);
      for (const SaleEntry& e : sales) FUZZ_CHECK(std::isfinite(e.price));
      FUZZ_CHECK(SaveCodec::ParseSaleList("fuzz", SaveCodec::FormatSaleList(sales)) == sales);
      break;
    }
    case 4: {  // save code: a refused one gives nothing; a read one comes back the same
      const engine::DecodedSave d = engine::decode_save_code(text);
      FUZZ_CHECK(d.ok != !d.error.empty());
      if (!d.ok) {
        FUZZ_CHECK(d.entries.empty());
        break;
      }
      const engine::DecodedSave again = engine::decode_save_code(engine::encode_save_code(d.entries));
      FUZZ_CHECK(again.ok && again.entries.size() == d.entries.size());
      for (std::size_t i = 0; i < d.entries.size(); ++i) {
        const auto &a = d.entries[i], &b = again.entries[i];
        FUZZ_CHECK(a.first == b.first && a.second.kind == b.second.kind &&
                   a.second.int_value == b.second.int_value && a.second.text == b.second.text &&
                   std::memcmp(&a.second.float_value, &b.second.float_value, sizeof(float)) == 0);
      }
      break;
    }
  }
  return 0;
}
