// Tween timing, delays, loops, kills, handles and callbacks of the manager.
#include "engine/tween/tween_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A float property with a getter and setter, like any component field.
struct Prop {
  float v = 0.0f;
  // Counts getter calls, so a test can tell when the manager samples the start value, not just
  // what it read.
  int reads = 0;
  // Registers the tween with this object as its target, which is how is_tweening(&a) and
  // kill_target(&a) find it. Both lambdas hold the raw this pointer, so a Prop has to stay at its
  // address for as long as its tween can still be stepped.
  Tween to(TweenManager& m, float end, float duration) {
    return m.to(this, TweenGetter<float>([this] {
                  ++reads;
                  return v;
                }),
                TweenSetter<float>([this](const float& x) { v = x; }), end, duration);
  }
};

// Uses the overload that takes an explicit start value and no getter. Steps of 0.25 are exact in
// binary, so the fourth lands on 1.0 without rounding and on_complete is due in that very step.
TEST(TweenManager, FloatTweenWithSetterRunsItsDurationLinearByDefault) {
  TweenManager m;
  float v = -1.0f;
  int done = 0;
  Tween t = m.to([&](const float& x) { v = x; }, 0.0f, 10.0f, 1.0f);
  t.on_complete([&] { ++done; });
  const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(t.is_active());
    m.step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(v, expected[i]) << "step " << i;
    EXPECT_EQ(done, i == 3 ? 1 : 0);
  }
  EXPECT_FALSE(t.is_active());
  m.step(0.25f, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(v, 10.0f);
}

// Adding 1/60 repeatedly in float can fall just short of the duration, yet the end has to come on
// the nominal frame: 0.25 s * 60 = frame 15, not 16.
TEST(TweenManager, EndsOnTheExpectedFrameAtAFixedStep) {
  struct Case {
    float duration;
    int frames;
  };
  for (const Case c : {Case{0.25f, 15}, Case{1.0f, 60}, Case{0.2f, 12}, Case{2.0f, 120}}) {
    TweenManager m;
    int done_at = -1;
    // Declared outside the loop because the callback captures it by reference and copies the frame
    // that is current when it fires.
    int frame = 0;
    float v = 0.0f;
    m.to([&](const float& x) { v = x; }, 0.0f, 1.0f, c.duration).on_complete([&] { done_at = frame; });
    // The two spare frames let a late finish show up as a wrong frame number instead of leaving
    // done_at at -1.
    for (frame = 1; frame <= c.frames + 2; ++frame) m.step(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(done_at, c.frames) << "duration " << c.duration;
    EXPECT_FLOAT_EQ(v, 1.0f);
  }
}

// InQuad squares the progress: 1 s of 2 gives 0.5 * 0.5 * 100 = 25, and 1.5 s gives 0.75 * 0.75 *
// 100 = 56.25.
TEST(TweenManager, ValueAtKnownPointsFollowsTheEase) {
  TweenManager m;
  Prop p;
  p.to(m, 100.0f, 2.0f).set_ease(Ease::InQuad);
  m.step(1.0f, 1.0f);
  EXPECT_NEAR(p.v, 25.0f, 1e-4f);
  m.step(0.5f, 0.5f);
  EXPECT_NEAR(p.v, 56.25f, 1e-4f);
}

TEST(TweenManager, ReadsTheStartValueWhenTheDelayIsOverAndKeepsTheLeftover) {
  TweenManager m;
  Prop p;
  p.v = 1.0f;
  p.to(m, 3.0f, 1.0f).set_delay(0.5f);
  m.step(0.25f, 0.25f);
  EXPECT_EQ(p.reads, 0);
  EXPECT_FLOAT_EQ(p.v, 1.0f);
  p.v = 2.0f;          // changed by someone else during the delay
  // The time totals 0.75 s, so 0.25 s remains after the 0.5 s delay. Going from 2 to 3 that gives
  // 2.25; a start value read at creation would give 1.5, and a dropped leftover 2.0.
  m.step(0.5f, 0.5f);  // 0.25 s into the tween
  EXPECT_EQ(p.reads, 1);
  EXPECT_FLOAT_EQ(p.v, 2.25f);
}

TEST(TweenManager, UnscaledTweensRunOnUnscaledTime) {
  TweenManager m;
  Prop scaled, unscaled;
  scaled.to(m, 1.0f, 1.0f);
  unscaled.to(m, 1.0f, 1.0f).set_unscaled();
  // The first argument is the scaled time and the second the unscaled time, so only the
  // set_unscaled tween advances.
  m.step(0.0f, 0.5f);  // game paused
  EXPECT_FLOAT_EQ(scaled.v, 0.0f);
  EXPECT_FLOAT_EQ(unscaled.v, 0.5f);
}

TEST(TweenManager, KillWithoutCompletingStopsWhereItIs) {
  TweenManager m;
  Prop p;
  int done = 0;
  Tween t = p.to(m, 10.0f, 1.0f).on_complete([&] { ++done; });
  m.step(0.5f, 0.5f);
  t.kill();
  m.step(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(p.v, 5.0f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.is_active());
}

TEST(TweenManager, KillWithCompletingJumpsToTheEndAndCallsBackOnce) {
  struct Case {
    int plays;
    LoopType type;
    float end;
  };
  // 0 -> 10: a yoyo of two plays ends where it began; incremental plays add up.
  for (const Case c : {Case{1, LoopType::Restart, 10.0f}, Case{2, LoopType::Yoyo, 0.0f},
                       Case{3, LoopType::Incremental, 30.0f}, Case{-1, LoopType::Restart, 10.0f}}) {
    TweenManager m;
    Prop p;
    int done = 0;
    Tween t = p.to(m, 10.0f, 1.0f).set_loops(c.plays, c.type).on_complete([&] { ++done; });
    m.step(0.3f, 0.3f);
    // At 0.3 s the first play is still running, so completing has to skip the remaining plays as
    // well: three incremental plays of 10 land on 30. With -1 there is no last play, and the value
    // goes to the end of a single one.
    t.complete();
    EXPECT_FLOAT_EQ(p.v, c.end) << "plays " << c.plays;
    EXPECT_EQ(done, 1);
    // The handle is finished by now, so neither this completing kill nor the step after it may
    // raise done to 2.
    t.kill(true);
    m.step(1.0f, 1.0f);
    EXPECT_EQ(done, 1);
  }
}

// The start value is normally read when the delay ends. Completing early must still read it,
// exactly once, before the end value is written.
TEST(TweenManager, CompletingATweenStillInItsDelayStartsItFirst) {
  TweenManager m;
  Prop p;
  p.v = 4.0f;
  Tween t = p.to(m, 8.0f, 1.0f).set_delay(2.0f);
  t.complete();
  EXPECT_FLOAT_EQ(p.v, 8.0f);
  EXPECT_EQ(p.reads, 1);
}

// With plays of 1 s, 1.25 s is a quarter into the second play: restart gives 2.5, yoyo runs back
// from 10 to 7.5, incremental gives 10 + 2.5. At 2.5 s the third play is half done, and yoyo is
// heading forward again.
TEST(TweenManager, LoopsRestartYoyoAndIncrementKeepTheLeftover) {
  struct Case {
    LoopType type;
    float at_1_25;
    float at_2_5;
  };
  for (const Case c : {Case{LoopType::Restart, 2.5f, 5.0f}, Case{LoopType::Yoyo, 7.5f, 5.0f},
                       Case{LoopType::Incremental, 12.5f, 25.0f}}) {
    TweenManager m;
    Prop p;
    p.to(m, 10.0f, 1.0f).set_loops(3, c.type);
    m.step(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(p.v, c.at_1_25);
    m.step(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(p.v, c.at_2_5);
    m.step(5.0f, 5.0f);
    EXPECT_EQ(m.active_count(), 0);
  }
}

TEST(TweenManager, InfiniteLoopsKeepRunning) {
  TweenManager m;
  Prop p;
  Tween t = p.to(m, 1.0f, 0.5f).set_loops(-1);
  for (int i = 0; i < 100; ++i) m.step(0.1f, 0.1f);
  EXPECT_TRUE(t.is_active());
}

TEST(TweenManager, HandlesStaySafeWhenTheirRecordIsReused) {
  TweenManager m;
  Prop a, b;
  Tween old = a.to(m, 1.0f, 0.1f);
  m.step(1.0f, 1.0f);
  ASSERT_FALSE(old.is_active());
  // Next tween takes the freed record; the stale handle must not reach it.
  Tween fresh = b.to(m, 1.0f, 1.0f);
  old.kill();
  // Chaining on a stale handle has to stay harmless too. If this delay reached the fresh tween,
  // b.v would still be 0 after the next step instead of 0.5.
  old.set_delay(5.0f).on_complete([] { FAIL() << "stale handle reached a new tween"; });
  m.step(0.5f, 0.5f);
  EXPECT_TRUE(fresh.is_active());
  EXPECT_FLOAT_EQ(b.v, 0.5f);
  // A default-constructed handle refers to no tween, and calls on it do nothing.
  Tween none;
  none.kill(true);
  EXPECT_FALSE(none.is_active());
}

TEST(TweenManager, KillByTargetWithAndWithoutCompleting) {
  TweenManager m;
  Prop a, b;
  int done_a = 0, done_b = 0;
  a.to(m, 10.0f, 1.0f).on_complete([&] { ++done_a; });
  a.to(m, 20.0f, 2.0f).set_delay(1.0f);
  b.to(m, 10.0f, 1.0f).on_complete([&] { ++done_b; });
  m.step(0.5f, 0.5f);
  EXPECT_TRUE(m.is_tweening(&a));
  // The count of 2 includes the second tween, which is still waiting in its delay.
  EXPECT_EQ(m.kill_target(&a), 2);
  EXPECT_FALSE(m.is_tweening(&a));
  m.step(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(a.v, 5.0f);
  EXPECT_EQ(done_a, 0);
  EXPECT_EQ(done_b, 1);

  // The earlier tween left b at 10. This one is completed without any step, so the jump to 30 and
  // the callback both come from kill_target itself.
  b.to(m, 30.0f, 1.0f).on_complete([&] { ++done_b; });
  EXPECT_EQ(m.kill_target(&b, true), 1);
  EXPECT_FLOAT_EQ(b.v, 30.0f);
  EXPECT_EQ(done_b, 2);
  EXPECT_EQ(m.kill_target(nullptr), 0);
}

// By end time the order would be a (0.2), call (0.3), b (0.5). The manager goes by start order
// instead, and delayed calls share that order with tweens.
TEST(TweenManager, CallbacksOfOneStepRunInStartOrder) {
  TweenManager m;
  std::vector<std::string> order;
  Prop a, b;
  b.to(m, 1.0f, 0.5f).on_complete([&] { order.push_back("b"); });
  a.to(m, 1.0f, 0.2f).on_complete([&] { order.push_back("a"); });
  m.delayed_call(0.3f, [&] { order.push_back("call"); });
  m.step(1.0f, 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "call"}));
}

TEST(TweenManager, KillingAndStartingInsideACallbackIsSafe) {
  TweenManager m;
  Prop a, b, c;
  int b_done = 0;
  Tween tb;
  // This runs before b is handled because a was started first. It captures tb by reference, since
  // tb is only assigned after this callback is set.
  a.to(m, 1.0f, 0.5f).on_complete([&] {
    tb.kill();            // b would end in this same step: it must not call back
    c.to(m, 1.0f, 1.0f);  // starts from the next step
    m.kill_all(false);    // kills c too, and nothing breaks
    c.to(m, 2.0f, 1.0f);
  });
  tb = b.to(m, 1.0f, 0.5f).on_complete([&] { ++b_done; });
  m.step(0.5f, 0.5f);
  EXPECT_EQ(b_done, 0);
  EXPECT_FLOAT_EQ(c.v, 0.0f);
  m.step(0.5f, 0.5f);
  // Only the tween to 2 survives kill_all. It sat out the step it was created in, so half of its 1
  // s has passed and c is at 1.
  EXPECT_FLOAT_EQ(c.v, 1.0f);
}

TEST(TweenManager, ACallbackMayCompleteOrRestartItsOwnTween) {
  TweenManager m;
  Prop p;
  int rounds = 0;
  std::function<void()> again;
  again = [&] {
    if (++rounds < 3) p.to(m, rounds * 10.0f, 1.0f).on_complete(again);
  };
  Tween t = p.to(m, 0.0f, 1.0f).on_complete(again);
  // Replaces the callback set on the line above. If both ran, again would be called twice in the
  // first step and rounds would go past 3.
  t.on_complete([&] {
    t.complete();  // re-entrant: already finished, ignored
    again();
  });
  // The first three steps each finish one tween, with ends 0, 10 and 20. The third call of again
  // starts nothing, so the last two steps find no work.
  for (int i = 0; i < 5; ++i) m.step(1.0f, 1.0f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FLOAT_EQ(p.v, 20.0f);
}

TEST(TweenManager, QuaternionTweenTakesTheShortestWay) {
  TweenManager m;
  Quat q = glm::angleAxis(glm::radians(350.0f), Vec3(0, 1, 0));
  const Quat end = glm::angleAxis(glm::radians(10.0f), Vec3(0, 1, 0));
  m.to(&q, TweenGetter<Quat>([&] { return q; }), TweenSetter<Quat>([&](const Quat& v) { q = v; }), end, 1.0f);
  m.step(0.5f, 0.5f);
  // Halfway the short way (20 degrees through 0) is facing +z; the long way would face -z.
  const Vec3 forward = q * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
  m.step(0.25f, 0.25f);
  // The turn goes from -10 to 10 degrees, so three quarters of it is -10 + 0.75 * 20 = 5. Turning
  // about y moves +z towards +x, hence atan2(x, z).
  EXPECT_NEAR(glm::degrees(std::atan2((q * Vec3(0, 0, 1)).x, (q * Vec3(0, 0, 1)).z)), 5.0f, 1e-3f);
}

TEST(TweenManager, VectorTweensMoveEveryComponent) {
  TweenManager m;
  Vec4 colour(1, 1, 1, 0);
  Vec2 pos(0, 0);
  m.to(&colour, TweenGetter<Vec4>([&] { return colour; }),
       TweenSetter<Vec4>([&](const Vec4& v) { colour = v; }), Vec4(0, 0, 0, 1), 1.0f);
  m.to(&pos, TweenGetter<Vec2>([&] { return pos; }), TweenSetter<Vec2>([&](const Vec2& v) { pos = v; }),
       Vec2(-750, 80), 0.5f);
  m.step(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(colour.x, 0.75f);
  EXPECT_FLOAT_EQ(colour.w, 0.25f);
  EXPECT_FLOAT_EQ(pos.x, -375.0f);
  EXPECT_FLOAT_EQ(pos.y, 40.0f);
}

TEST(TweenManager, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  TweenManager m;
  Vec3 p(1, 2, 3);
  ShakeSettings s;
  s.strength = Vec3(0.2f);
  s.vibrato = 100;
  s.randomness = 360.0f;
  m.shake(&p, TweenGetter<Vec3>([&] { return p; }), TweenSetter<Vec3>([&](const Vec3& v) { p = v; }), 0.25f,
          s);
  bool moved = false;
  // 0.25 s is 15 frames at 60 Hz, so these 14 all fall inside the shake. The limit holds for each
  // axis separately, not for the length of the offset.
  for (int i = 0; i < 14; ++i) {
    m.step(1.0f / 60.0f, 1.0f / 60.0f);
    const Vec3 d = p - Vec3(1, 2, 3);
    EXPECT_LE(std::abs(d.x), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(d.z), 0.2f + 1e-5f);
    moved = moved || glm::length(d) > 1e-3f;
  }
  // Without this check, a shake that never moved the point would pass the limits above.
  EXPECT_TRUE(moved);
  m.step(1.0f / 60.0f, 1.0f / 60.0f);
  m.step(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(m.active_count(), 0);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 3.0f);
}

TEST(TweenManager, PoolStopsGrowingOnceWarm) {
  TweenManager m;
  Prop props[300];
  for (int round = 0; round < 3; ++round) {
    for (auto& p : props) p.to(m, 1.0f, 0.1f);
    m.step(1.0f, 1.0f);
    m.step(1.0f, 1.0f);
  }
  const std::size_t warm = m.pool_size();
  // These rounds step only once, so records freed by one step must be ready for the next 300
  // tweens, or the pool would grow past its warm size.
  for (int round = 0; round < 20; ++round) {
    for (auto& p : props) p.to(m, 1.0f, 0.1f);
    m.step(1.0f, 1.0f);
  }
  EXPECT_EQ(m.pool_size(), warm);
}

TEST(TweenManager, SteppingFromInsideAStepIsRefused) {
  TweenManager m;
  LogCapture log;
  // A zero delay fires in the first step, which puts the nested call inside a running step.
  m.delayed_call(0.0f, [&] { m.step(1.0f, 1.0f); });
  m.step(0.1f, 0.1f);
  EXPECT_TRUE(log.contains(LogLevel::Error, "step called from inside a step"));
}

}  // namespace
}  // namespace engine
