// The model's subscriber lists (visitor spawning, sell-room proceeds).
#include "game/model/callback_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace curio {
namespace {

TEST(CallbackList, CallsInOrderAndSurvivesChangesDuringACall) {
  CallbackList<int> list;
  std::vector<std::string> calls;
  int second = 0;
  list.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  second = list.Subscribe([&](int v) {
    calls.push_back("b" + std::to_string(v));
    list.Unsubscribe(second);  // itself, while it runs
    list.Subscribe([&](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));  // the new one waits
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "c2"}));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.Subscribe(nullptr), 0);
  list.Unsubscribe(12345);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace curio
