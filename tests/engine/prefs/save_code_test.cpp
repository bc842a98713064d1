// Save codes: a round trip keeps every kind and value; damaged, cut, foreign and newer codes
// are told apart and refused.
#include "engine/prefs/save_code.h"

#include <gtest/gtest.h>

namespace {

using engine::PrefsKind;
using engine::PrefsValue;

PrefsValue Int(int v) {
  PrefsValue p;
  p.kind = PrefsKind::Int;
  p.int_value = v;
  return p;
}
PrefsValue Float(float v) {
  PrefsValue p;
  p.kind = PrefsKind::Float;
  p.float_value = v;
  return p;
}
PrefsValue Text(std::string v) {
  PrefsValue p;
  p.kind = PrefsKind::Text;
  p.text = std::move(v);
  return p;
}

// Order counts, as entries are compared by position, and floats must match exactly. Fields outside
// an entry's kind are compared too, so a decoder must leave them at their defaults.
bool Same(const engine::SaveEntries& a, const engine::SaveEntries& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PrefsValue &x = a[i].second, &y = b[i].second;
    if (a[i].first != b[i].first || x.kind != y.kind || x.int_value != y.int_value ||
        x.float_value != y.float_value || x.text != y.text)
      return false;
  }
  return true;
}

// -2147483647 - 1 spells the smallest int without a literal too large for int. 1/3 needs its full
// precision, and the key with a tab and a line break fails in a format that splits on them
// unescaped.
const engine::SaveEntries kGame = {
    {"GUIDE_INDEX", Int(16)},
    {"Grade", Int(-2147483647 - 1)},
    {"INCOME_TIME", Float(1.f / 3.f)},
    {"Gold", Text("12480")},
    {"SELL_DATA", Text("3,125/7,40.5/")},
    {"empty", Text("")},
    {"name\twith\nbreaks", Text("Kaffeemühle ☕")},
    {"big", Int(2147483647)},
};

}  // namespace

TEST(SaveCode, ARoundTripKeepsEveryKindAndValue) {
  const std::string code = engine::encode_save_code(kGame);
  EXPECT_EQ(code.rfind("CURIO-SAVE-1\n", 0), 0u);
  // The length leaves out the line break itself, so 76 characters pass and 77 fail.
  for (std::size_t at = 0, line = 0; at < code.size(); at = line + 1) {
    line = code.find('\n', at);
    EXPECT_LE(line - at, 76u);
  }
  const auto back = engine::decode_save_code(code);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_TRUE(Same(back.entries, kGame));
  // Pasted with other line breaks and blanks around it, it still reads.
  std::string pasted = "  \r\n" + code;
  // The four pasted characters and the 13 of the header line end at 17, so the first break, at 20,
  // falls in the body and the header stays whole.
  for (std::size_t i = 20; i < pasted.size(); i += 30) pasted.insert(i, " \r\n");
  EXPECT_TRUE(Same(engine::decode_save_code(pasted).entries, kGame));
  EXPECT_TRUE(engine::decode_save_code(engine::encode_save_code({})).ok);
}

TEST(SaveCode, RefusesDamagedCutForeignAndNewerCodes) {
  const std::string code = engine::encode_save_code(kGame);
  std::string flipped = code;
  // Picks a letter other than the one there, so the text does change.
  flipped[40] = flipped[40] == 'A' ? 'B' : 'A';
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {flipped, "damaged"},
      {code.substr(0, code.size() / 2), "damaged"},
      {code.substr(0, 14), "damaged"},
      {code + "AAAA", "damaged"},
      {"CURIO-SAVE-1\n!!!!", "damaged"},
      {"hello, this is my save", "not a Curio save code"},
      {"", "not a Curio save code"},
      {"CURIO-SAVE-\nAAAA", "not a Curio save code"},
      {"CURIO-SAVE-2\nAAAAAAAAAAAAAAAA", "newer version of Curio (format 2)"},
  };
  for (const Case& c : cases) {
    const auto d = engine::decode_save_code(c.text);
    EXPECT_FALSE(d.ok) << c.text;
    // A refused code hands back no entries at all, not even those read before the damage.
    EXPECT_TRUE(d.entries.empty());
    EXPECT_NE(d.error.find(c.error), std::string::npos) << c.text << ": " << d.error;
  }
}
