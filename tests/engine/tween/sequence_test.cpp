// Sequences: timeline order, leftover time, joins, inserts, loops and kills.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Sequences of float tweens on Prop objects are stepped by hand with chosen times, and the values
// and the order of callbacks are compared with the timeline. One step may cross several parts:
// each takes the time it needs and passes the rest on, also through nested sequences. A part
// belongs to its sequence, so finishing or killing works on the whole. Several tests kill or
// complete a sequence from its own callback, while it is being stepped.
struct Prop {
  float v = 0.0f;
  // The Prop's address is the target key, and both lambdas hold it too, so a Prop must stay in
  // place while its tween lives.
  Tween to(TweenManager& m, float end, float duration) {
    return m.to(this, TweenGetter<float>([this] { return v; }),
                TweenSetter<float>([this](const float& x) { v = x; }), end, duration);
  }
};

TEST(Sequence, APartEndingMidFrameHandsTheRestOnToTheNext) {
  TweenManager m;
  Prop p;
  std::vector<std::string> order;
  Sequence s = m.sequence();
  s.append(p.to(m, 1.0f, 1.0f).on_complete([&] { order.push_back("first"); }))
      .append(p.to(m, 3.0f, 1.0f))  // starts from where the first one ended
      .on_complete([&] { order.push_back("sequence"); });
  // The first part uses 1 s and the second gets 0.25 s: 1 + 0.25 * (3 - 1) = 1.5.
  m.step(1.25f, 1.25f);
  EXPECT_FLOAT_EQ(p.v, 1.5f);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  m.step(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(p.v, 3.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "sequence"}));
  EXPECT_FALSE(s.is_active());
}

TEST(Sequence, DoesNotDriftAtAFixedStep) {
  TweenManager m;
  Prop p;
  int frames = 0;
  bool done = false;
  Sequence s = m.sequence();
  // Each part is 15 frames long. Dropping the leftover at each joint would cost extra frames.
  for (int i = 1; i <= 8; ++i) s.append(p.to(m, static_cast<float>(i), 0.25f));
  s.on_complete([&] { done = true; });
  // The cap ends the loop if the sequence never completes.
  while (!done && frames < 200) {
    m.step(1.0f / 60.0f, 1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 120);  // 8 x 0.25 s = 2 s, no frame lost between parts
  EXPECT_FLOAT_EQ(p.v, 8.0f);
}

TEST(Sequence, EverythingInOneFrameHappensInTimelineOrder) {
  TweenManager m;
  Prop a, b;
  std::vector<std::string> order;
  Sequence s = m.sequence();
  s.append(a.to(m, 1.0f, 1.0f).on_complete([&] { order.push_back("a end"); }))
      .insert_callback(0.9f, [&] { order.push_back("cb 0.9"); })
      .insert(0.2f, b.to(m, 1.0f, 0.5f).on_complete([&] { order.push_back("b end"); }))
      .append_callback([&] { order.push_back("cb end"); })
      .on_complete([&] { order.push_back("sequence"); });
  // One step covers everything, so order must come from the timeline: b ends at 0.2 + 0.5 = 0.7,
  // the callback is at 0.9, and a ends at 1. The appended callback is also at 1 but comes after a.
  m.step(5.0f, 5.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"b end", "cb 0.9", "a end", "cb end", "sequence"}));
}

TEST(Sequence, JoinRunsAlongsideTheLastAppendedPart) {
  TweenManager m;
  Prop a, b, c;
  Sequence s = m.sequence();
  s.append(a.to(m, 1.0f, 1.0f)).join(b.to(m, 2.0f, 0.5f)).append_interval(0.5f).append(c.to(m, 1.0f, 1.0f));
  // The joined part is shorter and adds nothing: 1 + 0.5 + 1 = 2.5.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  m.step(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a.v, 0.25f);
  // b started together with a and is half way through its own 0.5 s.
  EXPECT_FLOAT_EQ(b.v, 1.0f);
  m.step(1.0f, 1.0f);  // 1.25: a and b done, inside the interval
  EXPECT_FLOAT_EQ(a.v, 1.0f);
  EXPECT_FLOAT_EQ(b.v, 2.0f);
  EXPECT_FLOAT_EQ(c.v, 0.0f);
  m.step(0.75f, 0.75f);  // 2.0: c half way
  EXPECT_FLOAT_EQ(c.v, 0.5f);
}

TEST(Sequence, DelayAndPrependedIntervalShiftTheTimeline) {
  TweenManager m;
  Prop p;
  Sequence s = m.sequence();
  // The interval moves the part already added, and the delay comes on top, so p starts moving at
  // 0.75.
  s.append(p.to(m, 1.0f, 1.0f)).prepend_interval(0.5f).set_delay(0.25f);
  m.step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(p.v, 0.0f);
  m.step(0.5f, 0.5f);  // 1.0 - 0.25 delay - 0.5 interval
  EXPECT_FLOAT_EQ(p.v, 0.25f);
}

TEST(Sequence, LoopsReplayThePartsAndTheirCallbacks) {
  TweenManager m;
  Prop p;
  int part_done = 0, seq_done = 0;
  Sequence s = m.sequence();
  s.append(p.to(m, 1.0f, 0.5f).on_complete([&] { ++part_done; }))
      .append_interval(0.5f)
      .set_loops(3)
      .on_complete([&] { ++seq_done; });
  m.step(1.25f, 1.25f);  // second play, 0.25 s in
  EXPECT_EQ(part_done, 1);
  // The second play starts from 0 again. Starting from where the first one left p would keep it at
  // 1.
  EXPECT_FLOAT_EQ(p.v, 0.5f);
  m.step(10.0f, 10.0f);
  // The big step crosses two more part ends and calls back for each, while the sequence itself
  // reports only after the last loop.
  EXPECT_EQ(part_done, 3);
  EXPECT_EQ(seq_done, 1);
}

TEST(Sequence, KillWithCompleteRunsTheRestInOrder) {
  TweenManager m;
  Prop a, b;
  std::vector<std::string> order;
  Sequence s = m.sequence();
  s.append(a.to(m, 1.0f, 1.0f).on_complete([&] { order.push_back("a"); }))
      .append_callback([&] { order.push_back("cb"); })
      .append(b.to(m, 2.0f, 1.0f).on_complete([&] { order.push_back("b"); }))
      .on_complete([&] { order.push_back("sequence"); });
  m.step(0.5f, 0.5f);
  // b has not begun yet, but it is still run to its end value.
  s.kill(true);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "cb", "b", "sequence"}));
  EXPECT_FLOAT_EQ(b.v, 2.0f);
}

TEST(Sequence, KillWithoutCompleteStopsEveryPart) {
  TweenManager m;
  Prop a;
  int calls = 0;
  Tween part = a.to(m, 1.0f, 1.0f);
  Sequence s = m.sequence();
  s.append(part).append_callback([&] { ++calls; });
  m.step(0.5f, 0.5f);
  EXPECT_TRUE(part.is_active());
  s.kill();
  EXPECT_FALSE(part.is_active());
  m.step(5.0f, 5.0f);
  // Neither finished nor put back: the value stays where the kill caught it.
  EXPECT_FLOAT_EQ(a.v, 0.5f);
  EXPECT_EQ(calls, 0);
}

TEST(Sequence, APartKillingItsSequenceStopsTheRest) {
  TweenManager m;
  Prop a;
  int later = 0;
  Sequence s = m.sequence();
  // The kill comes at time 0 from inside the step, with plenty of time left that must not reach
  // the parts behind it.
  s.append_callback([&] { s.kill(); }).append(a.to(m, 1.0f, 1.0f)).append_callback([&] { ++later; });
  m.step(5.0f, 5.0f);
  EXPECT_EQ(later, 0);
  EXPECT_FLOAT_EQ(a.v, 0.0f);
  EXPECT_EQ(m.active_count(), 0);
}

TEST(Sequence, APartCompletingItsSequenceFinishesItOnce) {
  TweenManager m;
  Prop a;
  int done = 0;
  Sequence s = m.sequence();
  // complete() is called while the sequence is being stepped. It must finish the remaining parts,
  // and the outer step must not finish them again.
  s.append_callback([&] { s.complete(); }).append(a.to(m, 4.0f, 1.0f)).on_complete([&] { ++done; });
  m.step(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(a.v, 4.0f);
  EXPECT_EQ(done, 1);
  m.step(1.0f, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST(Sequence, KillByTargetStopsTheSequenceHoldingIt) {
  TweenManager m;
  Prop a, b;
  Sequence s = m.sequence();
  s.append(a.to(m, 1.0f, 1.0f)).append(b.to(m, 1.0f, 1.0f));
  m.step(0.5f, 0.5f);
  // b's turn comes only at 1 s, but a waiting part already counts as tweening.
  EXPECT_TRUE(m.is_tweening(&b));
  EXPECT_EQ(m.kill_target(&b), 1);
  // A part cannot be taken out alone, so killing its target ends the whole sequence.
  EXPECT_FALSE(s.is_active());
}

TEST(Sequence, NestedSequencesKeepExactTime) {
  TweenManager m;
  Prop a, b;
  Sequence inner = m.sequence();
  inner.append(a.to(m, 1.0f, 0.5f)).append(a.to(m, 0.0f, 0.5f));
  Sequence outer = m.sequence();
  outer.append(inner).append(b.to(m, 1.0f, 1.0f));
  // The inner sequence takes 1 s, up and back down, and the remaining 0.5 s reaches b.
  m.step(1.5f, 1.5f);
  EXPECT_FLOAT_EQ(a.v, 0.0f);
  EXPECT_FLOAT_EQ(b.v, 0.5f);
}

TEST(Sequence, RefusesChangesOnceStartedAndBadParts) {
  TweenManager m;
  Prop a;
  LogCapture log;
  Sequence s = m.sequence();
  Tween part = a.to(m, 1.0f, 1.0f);
  s.append(part);
  s.append(part);  // already owned
  // This step starts the sequence; from here on its timeline is fixed.
  m.step(0.1f, 0.1f);
  int late = 0;
  s.append_callback([&] { ++late; });
  s.append(s);
  Tween started = a.to(m, 2.0f, 1.0f);
  // Lets the tween run by itself first, so it is no longer fresh when it is offered to another
  // sequence.
  m.step(0.1f, 0.1f);
  Sequence other = m.sequence();
  other.append(started);
  part.kill();  // parts cannot be killed alone
  EXPECT_TRUE(part.is_active());
  m.step(5.0f, 5.0f);
  // The 5 s step plays the sequence to its end, so an accepted callback would have run.
  EXPECT_EQ(late, 0);
  EXPECT_GE(log.count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be killed alone"));
}

}  // namespace
}  // namespace engine
