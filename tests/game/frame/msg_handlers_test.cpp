// A handler table registers its rows in order, handles methods with and without a payload,
// and unregisters every row.
#include "game/frame/msg_handlers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/frame/singleton.h"

namespace curio {
namespace {

// Checks that a static table of message handlers can be attached to an object and detached again
// in one call each. Listener writes down which of its methods ran, and First also notes the
// payload number. The table is shared, and the object passed alongside it decides who receives the
// messages.
struct Listener {
  std::vector<std::string> seen;
  void First(Payload p) { seen.push_back("first " + std::to_string(PayloadGet<int>(p, 0))); }
  void Second() { seen.push_back("second"); }
  void Other() { seen.push_back("other"); }
};

// Both rows for GoldChange must run, in this order. First reads the payload and Second takes none,
// so the table covers both method shapes.
constexpr MsgHandler<Listener> kTable[] = {
    On<&Listener::First>(SendType::GoldChange),
    On<&Listener::Second>(SendType::GoldChange),
    On<&Listener::Other>(SendType::GradeChange),
};

class MsgHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override { DropAllSingletonsForTests(); }
  void TearDown() override { DropAllSingletonsForTests(); }
};

TEST_F(MsgHandlersTest, RowsRunInTableOrderUntilTheTableIsUnregistered) {
  Listener a;
  RegisterHandlers(kTable, &a);
  // A second registration must add nothing, or each entry in `seen` would appear twice.
  RegisterHandlers(kTable, &a);  // twice is once
  Send::SendMsg(SendType::GoldChange, {Arg(7)});
  Send::SendMsg(SendType::GradeChange);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"first 7", "second", "other"}));
  UnregisterHandlers(kTable, &a);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0u);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::GradeChange), 0u);
}

// Removing the table for `a` must leave the same rows registered for `b`.
TEST_F(MsgHandlersTest, EachOwnerKeepsItsOwnRegistration) {
  Listener a, b;
  RegisterHandlers(kTable, &a);
  RegisterHandlers(kTable, &b);
  UnregisterHandlers(kTable, &a);
  Send::SendMsg(SendType::GradeChange);
  EXPECT_TRUE(a.seen.empty());
  EXPECT_EQ(b.seen, std::vector<std::string>{"other"});
  // Registrations hold a pointer to the listener, so they are removed before `b` goes out of
  // scope.
  UnregisterHandlers(kTable, &b);
}

}  // namespace
}  // namespace curio
