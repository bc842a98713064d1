/*
 * Checks messages sent through Send: handlers register under a SendType, SendMsg calls them in
 * order, and handlers that change the registrations in mid-delivery must not upset it. Handlers
 * append to a log, and comparing the whole log catches wrong order, repeats and omissions alike.
 * Callbacks hold pointers to locals of the test, so the fixture drops the singletons after each
 * case. Further tests cover typed payload reads, the numbers and names of SendType, and the
 * lifetime of a Singleton.
 */
#include "game/frame/send.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace curio;

namespace {

// Records calls by name so the order of delivery can be checked.
struct Recorder {
  std::vector<std::string>* log;
  std::string name;
  // Logs the number of arguments, not their values, so a message with two arguments reads "a:2".
  void Handle(Payload p) { log->push_back(name + ":" + std::to_string(p.size())); }
};

class SendTest : public testing::Test {
 protected:
  // The test's locals are already gone here while callbacks may still point at them, so the
  // registrations must be dropped before another test sends anything.
  void TearDown() override { DropAllSingletonsForTests(); }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(SendTest, RegisteringTwiceDeliversOnceInRegistrationOrder) {
  Recorder a{&log, "a"}, b{&log, "b"};
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Recorder::Handle>(&a));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Recorder::Handle>(&b));
  // Same method and object as the first registration, so it adds nothing, and a keeps its place
  // ahead of b.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Recorder::Handle>(&a));
  Send::SendMsg(SendType::GoldChange, {Arg(1.0), Arg(2.0)});
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(SendTest, UnregisteringUnknownHandlersOrKindsDoesNothing) {
  Recorder a{&log, "a"};
  // Nothing has registered for this kind yet; both the removal and the send after it must cope
  // with that.
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack::Bind<&Recorder::Handle>(&a));
  Send::SendMsg(SendType::SaveGame);
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Bind<&Recorder::Handle>(&a));
  // A newly built callback removes the earlier one, because callbacks match by method and object.
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack::Bind<&Recorder::Handle>(&a));
  Send::SendMsg(SendType::SaveGame);
  EXPECT_TRUE(log.empty());
  // The empty log shows only that nothing was called; the count shows that the entry itself is
  // gone.
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::SaveGame), 0u);
}

TEST_F(SendTest, DeliveryWorksOnACopyTakenWhenItStarts) {
  std::function<void(Payload)> late = [&](Payload) { log.push_back("late"); };
  std::function<void(Payload)> self;
  self = [&](Payload) {
    log.push_back("self");
    // Changes the list while it is being delivered: self leaves and late joins at the end.
    Send::UnregisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&self));
    Send::RegisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&late));
  };
  std::function<void(Payload)> other = [&](Payload) { log.push_back("other"); };
  Send::RegisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&self));
  Send::RegisterMsg(SendType::ChangeMode, BroadcastCallBack::Of(&other));

  Send::SendMsg(SendType::ChangeMode, {Arg(true)});
  // late joined after delivery began, so it waits for the next message, and the removal of self
  // does not make delivery skip other.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
  log.clear();
  Send::SendMsg(SendType::ChangeMode, {Arg(true)});
  EXPECT_EQ(log, (std::vector<std::string>{"other", "late"}));
}

TEST_F(SendTest, HandlerUnregisteredByAnotherDuringDeliveryIsSkipped) {
  std::function<void(Payload)> second = [&](Payload) { log.push_back("second"); };
  std::function<void(Payload)> third = [&](Payload) { log.push_back("third"); };
  std::function<void(Payload)> first = [&](Payload) {
    log.push_back("first");
    // Unlike an addition, a removal takes effect in the running delivery. In the second send this
    // call finds nothing left to remove.
    Send::UnregisterMsg(SendType::RefreshMap, BroadcastCallBack::Of(&second));
  };
  Send::RegisterMsg(SendType::RefreshMap, BroadcastCallBack::Of(&first));
  Send::RegisterMsg(SendType::RefreshMap, BroadcastCallBack::Of(&second));
  Send::RegisterMsg(SendType::RefreshMap, BroadcastCallBack::Of(&third));
  Send::SendMsg(SendType::RefreshMap);
  Send::SendMsg(SendType::RefreshMap);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "first", "third"}));
}

// The owner of a handler, freed by an earlier handler of the same delivery: its destructor
// unregisters, and the delivery must not call into freed memory (ASan reports it if it does).
struct Listener {
  explicit Listener(std::vector<std::string>* l) : log(l) {
    // The registration holds this, so it must not outlive the object; the destructor removes it
    // with an equal callback.
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Listener::Handle>(this));
  }
  ~Listener() { Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Listener::Handle>(this)); }
  // Takes no Payload: Bind also accepts a method without parameters.
  void Handle() { log->push_back("listener"); }
  std::vector<std::string>* log;
};

TEST_F(SendTest, AHandlerWhoseOwnerIsDestroyedDuringDeliveryIsNotCalled) {
  std::unique_ptr<Listener> owner;
  std::function<void(Payload)> destroyer = [&](Payload) {
    log.push_back("destroyer");
    owner.reset();
  };
  // Must be registered before the Listener exists, so that destroyer runs first and frees it while
  // its call is still pending.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&destroyer));
  owner = std::make_unique<Listener>(&log);
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyer"}));
}

TEST_F(SendTest, AnUnregisterInANestedDeliverySkipsTheHandlerInTheOuterOneToo) {
  std::function<void(Payload)> victim = [&](Payload) { log.push_back("victim"); };
  std::function<void(Payload)> inner = [&](Payload) {
    log.push_back("inner");
    Send::UnregisterMsg(SendType::SetSearch, BroadcastCallBack::Of(&victim));
  };
  std::function<void(Payload)> outer = [&](Payload) {
    log.push_back("outer");
    Send::SendMsg(SendType::EnablePiece);
  };
  Send::RegisterMsg(SendType::EnablePiece, BroadcastCallBack::Of(&inner));
  Send::RegisterMsg(SendType::SetSearch, BroadcastCallBack::Of(&outer));
  Send::RegisterMsg(SendType::SetSearch, BroadcastCallBack::Of(&victim));
  // The same handler object on another kind stays registered there.
  Send::RegisterMsg(SendType::EnablePiece, BroadcastCallBack::Of(&victim));
  Send::SendMsg(SendType::SetSearch);
  // victim appears once, from the nested EnablePiece delivery, where it is still registered. Back
  // in the outer SetSearch delivery it is skipped; without that the log would end with a second
  // "victim".
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "victim"}));
}

TEST_F(SendTest, NestedMessagesAreDeliveredDepthFirst) {
  std::function<void(Payload)> inner1 = [&](Payload p) {
    log.push_back("inner1:" + std::string(PayloadGet<std::string_view>(p, 0)));
  };
  std::function<void(Payload)> inner2 = [&](Payload) { log.push_back("inner2"); };
  std::function<void(Payload)> outer1 = [&](Payload) {
    log.push_back("outer1");
    std::string name = "piece1";
    // The nested delivery finishes before this call returns, so the local name is still alive when
    // inner1 reads it.
    Send::SendMsg(SendType::EnablePiece, {Arg(name)});
  };
  std::function<void(Payload)> outer2 = [&](Payload) { log.push_back("outer2"); };
  Send::RegisterMsg(SendType::EnablePiece, BroadcastCallBack::Of(&inner1));
  Send::RegisterMsg(SendType::EnablePiece, BroadcastCallBack::Of(&inner2));
  Send::RegisterMsg(SendType::SetSearch, BroadcastCallBack::Of(&outer1));
  Send::RegisterMsg(SendType::SetSearch, BroadcastCallBack::Of(&outer2));
  Send::SendMsg(SendType::SetSearch);
  // outer2 comes last: both EnablePiece handlers run inside outer1's call.
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1:piece1", "inner2", "outer2"}));
}

TEST(Payload, ReadsEachKindAndLogsAWrongRead) {
  int item = 5;
  enum class Kind { A, B };
  // The reads below go by position, 0 to 9, so a new argument belongs at the end.
  const Arg args[] = {
      Arg(true), Arg(3),       Arg(std::int64_t{9}), Arg(1.5f),   Arg(2.5), Arg(engine::Vec3(1, 2, 3)),
      Arg("x"),  Arg(Kind::B), Arg(&item),           Arg(nullptr)};
  Payload p(args);
  EXPECT_TRUE(PayloadGet<bool>(p, 0));
  EXPECT_EQ(PayloadGet<int>(p, 1), 3);
  EXPECT_EQ(PayloadGet<std::int64_t>(p, 2), 9);
  EXPECT_FLOAT_EQ(PayloadGet<float>(p, 3), 1.5f);
  EXPECT_DOUBLE_EQ(PayloadGet<double>(p, 4), 2.5);
  EXPECT_EQ(PayloadGet<engine::Vec3>(p, 5), engine::Vec3(1, 2, 3));
  EXPECT_EQ(PayloadGet<std::string_view>(p, 6), "x");
  EXPECT_EQ(PayloadGet<Kind>(p, 7), Kind::B);
  EXPECT_EQ(PayloadGet<int*>(p, 8), &item);
  EXPECT_EQ(PayloadGet<int*>(p, 9), nullptr);

  // Starts after the good reads, so the count of three covers just the bad ones. Each logs one
  // error and returns a zero or null value.
  engine::LogCapture logs;
  EXPECT_EQ(PayloadGet<double>(p, 1), 0.0);      // an int read as a double
  EXPECT_EQ(PayloadGet<float*>(p, 8), nullptr);  // another object type
  EXPECT_EQ(PayloadGet<int>(p, 42), 0);          // past the end
  EXPECT_EQ(logs.count(engine::LogLevel::Error), 3u);
}

// Pins numbers and names as they stand; renumbering an entry or respelling a name listed here
// fails the test.
TEST(SendType, KeepsTheGameNumbersAndSpellings) {
  EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
  EXPECT_EQ(static_cast<int>(SendType::SaveGame), 20);
  EXPECT_EQ(static_cast<int>(SendType::OffetGoldChange), 55);
  EXPECT_EQ(static_cast<int>(SendType::OnCancleClick), 90);
  EXPECT_STREQ(SendTypeName(SendType::DisableFlyReword), "DisableFlyReword");
}

TEST(Singleton, IsCreatedOnFirstUseAndDroppedForTests) {
  struct Counter : Singleton<Counter> {
    int n = 0;
  };
  Counter::Instance().n = 3;
  EXPECT_EQ(Counter::Instance().n, 3);
  DropAllSingletonsForTests();
  // Must come before the next Instance call, which would create a new counter. HasInstance only
  // looks.
  EXPECT_FALSE(Counter::HasInstance());
  EXPECT_EQ(Counter::Instance().n, 0);
  // The check above created a fresh counter, and this test has no fixture to drop it.
  DropAllSingletonsForTests();
}
