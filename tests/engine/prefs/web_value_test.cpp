// The typed value text the browser backend keeps in localStorage.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/prefs/web_prefs_store.h"

namespace {

using engine::PrefsKind;
using engine::PrefsValue;

// Sends typed values through encode_web_value and back through decode_web_value, then feeds the
// decoder texts it must refuse. Each value gets all its fields filled, but only the kind and the
// field that kind selects are compared afterwards, so the other arguments are fillers. Both tests
// trace the text in use, so a failure inside a loop names its case.
PrefsValue make(PrefsKind kind, int i, float f, std::string t) {
  PrefsValue v;
  v.kind = kind;
  v.int_value = i;
  v.float_value = f;
  v.text = std::move(t);
  return v;
}

TEST(WebValue, EveryKindRoundTrips) {
  const PrefsValue values[] = {
      make(PrefsKind::Int, 0, 0, ""),
      make(PrefsKind::Int, std::numeric_limits<int>::min(), 0, ""),
      make(PrefsKind::Int, std::numeric_limits<int>::max(), 0, ""),
      make(PrefsKind::Float, 0, 0.1f, ""),
      make(PrefsKind::Float, 0, 3.f, ""),  // stays a float, not an int
      make(PrefsKind::Float, 0, -1.17549435e-38f, ""),
      make(PrefsKind::Float, 0, std::numeric_limits<float>::max(), ""),
      make(PrefsKind::Float, 0, std::numeric_limits<float>::infinity(), ""),
      make(PrefsKind::Text, 0, 0, ""),
      make(PrefsKind::Text, 0, 0, "123"),  // stays text
      make(PrefsKind::Text, 0, 0, "i:5 looks typed"),
      make(PrefsKind::Text, 0, 0, "3,125/7,40.5/"),
  };
  for (const PrefsValue& v : values) {
    const std::string text = engine::encode_web_value(v);
    SCOPED_TRACE(text);
    PrefsValue back;
    // A failed decode ends the whole test here, since back would hold nothing worth comparing.
    ASSERT_TRUE(engine::decode_web_value(text, back));
    EXPECT_EQ(back.kind, v.kind);
    switch (v.kind) {
      case PrefsKind::Int:
        EXPECT_EQ(back.int_value, v.int_value);
        break;
      case PrefsKind::Float:
        // Exact on purpose: the text must carry enough digits for 0.1f to return as the same
        // float. Infinity equals itself, so it can stand in the table; a NaN could not.
        EXPECT_EQ(back.float_value, v.float_value);
        break;
      case PrefsKind::Text:
        EXPECT_EQ(back.text, v.text);
        break;
    }
  }
}

TEST(WebValue, TextsThatAreNoStoredValueAreRejected) {
  for (const char* bad :
       {"", "5", "i", "i:", "i:12x", "i: 1", "i:99999999999", "f:", "f:abc", "f:1e99", "x:1", "s"}) {
    SCOPED_TRACE(bad);
    PrefsValue out;
    EXPECT_FALSE(engine::decode_web_value(bad, out));
  }
}

}  // namespace
