/*
 * Runs the engine a counted number of frames at a time and checks on which frame delayed calls,
 * coroutine sequences and tweens take effect. Tests that measure time read the frame number first,
 * schedule work and compare later frames with that start; the expected counts amount to 60 frames
 * a second at time scale 1, so 0.5 s is 30 frames. Probe records what ran and when, and Seq adds
 * coroutines built on it. The tests also fix who owns pending work: what stopping, deactivating or
 * destroying one object ends, and what it leaves running on others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/sequence.h"
#include "core/tween.h"
#include "engine_fixture.h"

using namespace core;
using testing_support::EngineFixture;

namespace {

// The two vectors grow together: frames[i] is the clock's frame at the moment log[i] was noted.
// Code that adds to one without the other breaks the frame checks below.
struct Probe : Component {
  std::vector<std::string> log;
  std::vector<uint64_t> frames;
  void note(const std::string& s) {
    log.push_back(s);
    frames.push_back(engine().clock().frame());
  }
};

// ---- delayed calls ----

struct DelayCase {
  float scale;
  double seconds;
  int expected_frame;  // frames after the one that scheduled it; -1 never
};

class DelayedCallScale : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCallScale, FiresOnTheDueFrame) {
  EngineFixture f;
  auto& p = f.scene().create("probe").add_component<Probe>();
  f.engine->clock().time_scale = GetParam().scale;
  uint64_t at = f.frame();
  p.invoke("Ping", GetParam().seconds, [&] { p.note("ping"); });
  // The latest due frame in the table is 120, so after 130 frames an empty log means the call is
  // not merely late.
  f.frames(130);
  if (GetParam().expected_frame < 0) {
    EXPECT_TRUE(p.log.empty());
  } else {
    ASSERT_EQ(p.log.size(), 1u);
    EXPECT_EQ(p.frames[0] - at, uint64_t(GetParam().expected_frame));
  }
}

// A delay is spent in scaled time: 0.3 s at scale 0.5 needs 0.6 s of frames, which is 36. The
// widened 0.3f is slightly more than 0.3, yet must still land on frame 18 rather than slip to 19.
INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallScale,
                         ::testing::Values(DelayCase{1.0f, 0.5, 30}, DelayCase{1.0f, 0.3, 18},
                                           DelayCase{1.0f, double(0.3f), 18}, DelayCase{0.5f, 0.5, 60},
                                           DelayCase{0.5f, 0.3, 36}, DelayCase{0.0f, 0.5, -1},
                                           DelayCase{1.0f, 2.0, 120}));

TEST(DelayedCalls, SameNameStacksAndCancelIsPerComponent) {
  EngineFixture f;
  auto& a = f.scene().create("a").add_component<Probe>();
  auto& b = f.scene().create("b").add_component<Probe>();
  a.invoke("X", 0.1, [&] { a.note("a1"); });
  a.invoke("X", 0.1, [&] { a.note("a2"); });
  b.invoke("X", 0.1, [&] { b.note("b"); });
  EXPECT_TRUE(a.is_invoking("X"));
  f.frames(1);
  // One frame has passed and the calls are due on the sixth, so both of a's are still pending
  // here. Without a name the cancel takes them both, while b's call stays although it shares the
  // name.
  a.cancel_invokes();
  EXPECT_FALSE(a.is_invoking());
  EXPECT_TRUE(b.is_invoking("X"));
  f.frames(10);
  EXPECT_TRUE(a.log.empty());
  EXPECT_EQ(b.log, std::vector<std::string>{"b"});

  a.invoke("Y", 0.1, [&] { a.note("y1"); });
  a.invoke("Y", 0.1, [&] { a.note("y2"); });
  f.frames(10);
  // A second call under the same name does not replace the first, and two calls due together run
  // in the order they were scheduled.
  EXPECT_EQ(a.log, (std::vector<std::string>{"y1", "y2"}));
}

TEST(DelayedCalls, ACallScheduledFromACallWaitsForTheNextFrame) {
  EngineFixture f;
  auto& p = f.scene().create("p").add_component<Probe>();
  p.invoke("First", 0.1, [&] {
    p.note("first");
    // The zero delay is already due when it is scheduled, but it must not run within the same
    // pass; otherwise a call that reschedules itself could keep one frame busy forever.
    p.invoke("Second", 0.0, [&] { p.note("second"); });
  });
  f.frames(20);
  ASSERT_EQ(p.log.size(), 2u);
  EXPECT_EQ(p.frames[1], p.frames[0] + 1);
}

TEST(DelayedCalls, RepeatingFiresAtMostOnceAFrameAndKeepsItsCadence) {
  EngineFixture f;
  auto& p = f.scene().create("p").add_component<Probe>();
  uint64_t at = f.frame();
  p.invoke_repeating("Tick", 0.4, 0.4, [&] { p.note("t"); });
  // 72 frames hold three periods of 24. The due frames are measured from the scheduling frame, so
  // a repeat that drifted by one frame a period would show up in the later checks.
  f.frames(72);  // 1.2 s
  ASSERT_EQ(p.frames.size(), 3u);
  EXPECT_EQ(p.frames[0] - at, 24u);
  EXPECT_EQ(p.frames[1] - at, 48u);
  EXPECT_EQ(p.frames[2] - at, 72u);

  auto& q = f.scene().create("q").add_component<Probe>();
  q.invoke_repeating("Fast", 0.001, 0.001, [&] { q.note("f"); });
  f.frames(5);
  EXPECT_EQ(q.log.size(), 5u);  // not sixteen a frame
}

TEST(DelayedCalls, DestroyedOwnerGetsNoCall) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  auto& p = o.add_component<Probe>();
  int calls = 0;
  // The callback touches only the local counter, so a call that wrongly ran would be counted
  // without reading the destroyed component.
  p.invoke("X", 0.1, [&] { ++calls; });
  o.destroy();
  f.frames(20);
  EXPECT_EQ(calls, 0);
}

TEST(DelayedCalls, KeepRunningWhileTheObjectIsInactive) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  auto& p = o.add_component<Probe>();
  int calls = 0;
  p.invoke("X", 0.1, [&] { ++calls; });
  // Delayed calls outlive deactivation, unlike sequences, which it stops for good.
  o.set_active(false);
  f.frames(20);
  EXPECT_EQ(calls, 1);
}

// ---- sequences ----

struct Seq : Probe {
  // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary string would dangle after the first suspension.
  Sequence steps(std::string tag) {
    note(tag + ":a");
    co_await wait(0.5);
    note(tag + ":b");
    co_await next_frame();
    note(tag + ":c");
  }
  Sequence child() {
    note("child:in");
    co_await wait(0.1);
    note("child:out");
  }
  Sequence parent() {
    note("parent:in");
    co_await child();
    note("parent:after");
  }
  Sequence self_stopping() {
    note("s:1");
    stop_sequences();
    note("s:2");  // runs on to the next suspension
    co_await next_frame();
    note("s:never");
  }
  // The suspension inside the loop is what hands control back; without it start_sequence would
  // never return.
  Sequence forever() {
    for (;;) {
      note("tick");
      co_await next_frame();
    }
  }
};

TEST(Sequences, FirstStepRunsAtOnceThenWaitsAndNextFrame) {
  EngineFixture f;
  auto& s = f.scene().create("s").add_component<Seq>();
  uint64_t at = f.frame();
  s.start_sequence(s.steps("x"));
  // No frame has run yet: start_sequence itself carries the body to its first suspension.
  ASSERT_EQ(s.log, std::vector<std::string>{"x:a"});
  EXPECT_EQ(s.frames[0], at);
  f.frames(40);
  ASSERT_EQ(s.log.size(), 3u);
  EXPECT_EQ(s.frames[1] - at, 30u);
  EXPECT_EQ(s.frames[2] - at, 31u);
}

TEST(Sequences, NestedChildRunsInsideTheAwait) {
  EngineFixture f;
  auto& s = f.scene().create("s").add_component<Seq>();
  s.start_sequence(s.parent());
  EXPECT_EQ(s.log, (std::vector<std::string>{"parent:in", "child:in"}));
  // The child's 0.1 s wait is over after 6 frames, so 10 are enough for the child to finish and
  // the parent to go on after it.
  f.frames(10);
  EXPECT_EQ(s.log, (std::vector<std::string>{"parent:in", "child:in", "child:out", "parent:after"}));
  EXPECT_EQ(f.engine->scheduler().running_sequences(), 0u);
}

TEST(Sequences, StopIsPerComponent) {
  EngineFixture f;
  auto& a = f.scene().create("a").add_component<Seq>();
  auto& b = f.scene().create("b").add_component<Seq>();
  a.start_sequence(a.forever());
  b.start_sequence(b.forever());
  f.frames(3);
  a.stop_sequences();
  size_t a_ticks = a.log.size(), b_ticks = b.log.size();
  f.frames(3);
  EXPECT_EQ(a.log.size(), a_ticks);
  EXPECT_EQ(b.log.size(), b_ticks + 3);
}

TEST(Sequences, StoppingItselfEndsAtTheNextSuspension) {
  EngineFixture f;
  auto& s = f.scene().create("s").add_component<Seq>();
  s.start_sequence(s.self_stopping());
  f.frames(3);
  EXPECT_EQ(s.log, (std::vector<std::string>{"s:1", "s:2"}));
  EXPECT_EQ(f.engine->scheduler().running_sequences(), 0u);
}

TEST(Sequences, StopWhileSuspendedInsideAChild) {
  EngineFixture f;
  auto& s = f.scene().create("s").add_component<Seq>();
  s.start_sequence(s.parent());
  // The child is the one suspended here, with the parent waiting on it. Neither later note
  // appears, so the stop ends the whole chain and not just the outer coroutine.
  s.stop_sequences();
  f.frames(10);
  EXPECT_EQ(s.log, (std::vector<std::string>{"parent:in", "child:in"}));
}

TEST(Sequences, DeactivationStopsThemDestructionTakesThem) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  auto& s = o.add_component<Seq>();
  s.start_sequence(s.forever());
  f.frames(2);
  o.set_active(false);
  size_t n = s.log.size();
  f.frames(3);
  o.set_active(true);
  f.frames(3);
  EXPECT_EQ(s.log.size(), n);  // not resumed by reactivation

  auto& o2 = f.scene().create("o2");
  auto& s2 = o2.add_component<Seq>();
  s2.start_sequence(s2.forever());
  o2.destroy();
  f.frames(3);
  // The count covers the whole scheduler, so it also proves that the sequence stopped by
  // deactivation above is gone, not just parked.
  EXPECT_EQ(f.engine->scheduler().running_sequences(), 0u);
}

TEST(Sequences, WaitsFollowTheTimeScale) {
  EngineFixture f;
  auto& s = f.scene().create("s").add_component<Seq>();
  f.engine->clock().time_scale = 0.0f;
  s.start_sequence(s.steps("z"));
  f.frames(100);
  EXPECT_EQ(s.log.size(), 1u);
  f.engine->clock().time_scale = 0.5f;
  // Measured from the change of scale: the 100 frozen frames took nothing off the wait, so the
  // full 0.5 s remains and takes 60 frames at half speed.
  uint64_t at = f.frame();
  f.frames(70);
  ASSERT_GE(s.log.size(), 2u);
  EXPECT_EQ(s.frames[1] - at, 60u);
}

// ---- tweens ----

TEST(Tweens, EndValuesDelaysAndEasing) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  o.set_position({0, 0});
  uint64_t at = f.frame();
  bool done = false;
  uint64_t done_frame = 0;
  tween::move(o, {100, 50}, 0.5).set_delay(0.25).on_complete([&] {
    done = true;
    done_frame = f.frame();
  });
  f.frames(15);  // still in the delay
  EXPECT_EQ(o.position(), (Vec2{0, 0}));
  f.frames(15);  // half way: out-quad is past half
  // Fifteen of the 30 moving frames are done, and out-quad gives 1 - 0.5 * 0.5 = 0.75 there, so x
  // is near 75.
  EXPECT_GT(o.position().x, 50.0f);
  EXPECT_LT(o.position().x, 100.0f);
  f.frames(20);
  EXPECT_TRUE(done);
  // 15 frames of delay and 30 of motion.
  EXPECT_EQ(done_frame - at, 45u);
  EXPECT_EQ(o.position(), (Vec2{100, 50}));  // exactly
}

TEST(Tweens, StartValueIsReadWhenTheDelayEnds) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  tween::move_y(o, 100, 0.2).set_delay(0.1).set_ease(Ease::Linear);
  f.frames(2);
  o.set_position({0, 60});  // moved by someone else during the delay
  f.frames(5);              // delay over (frame 6), one frame of motion
  // A start value read at creation would be 0, and one linear step of twelve would put y near 8,
  // well under 60.
  EXPECT_GE(o.position().y, 60.0f);
  f.frames(20);
  EXPECT_EQ(o.position().y, 100.0f);
}

TEST(Tweens, SnappingRoundsEveryStep) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  // Unsnapped, x would move by 10/60 a frame and be fractional on most of them.
  tween::move(o, {10, 0}, 1.0).set_snapping().set_ease(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    f.frames(1);
    EXPECT_EQ(o.position().x, std::round(o.position().x));
  }
}

TEST(Tweens, PunchScaleReturnsToTheStart) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  o.set_local_scale(Vec2{2, 2});
  tween::punch_scale(o, {0.5f, 0.5f}, 0.4, 8, 1.0f);
  float biggest = 0;
  for (int i = 0; i < 30; ++i) {
    f.frames(1);
    biggest = std::max(biggest, o.local_scale().x);
  }
  EXPECT_GT(biggest, 2.1f);
  EXPECT_EQ(o.local_scale(), (Vec2{2, 2}));
}

TEST(Tweens, KillPerTargetAndDestroyedTargetsEndSilently) {
  EngineFixture f;
  auto& a = f.scene().create("a");
  auto& b = f.scene().create("b");
  tween::rotate(a, 90, 0.5);
  tween::scale(a, 3.0f, 0.5);
  tween::scale_x(b, 3.0f, 0.5);
  f.frames(3);
  // The result counts the tweens ended on that target, here the rotation and the scale. The value
  // stays where the kill left it, and b's tween still runs to its end.
  EXPECT_EQ(tween::kill(a), 2);
  float r = a.local_rotation();
  f.frames(40);
  EXPECT_EQ(a.local_rotation(), r);
  EXPECT_EQ(b.local_scale().x, 3.0f);

  auto& c = f.scene().create("c");
  bool completed = false;
  tween::move(c, {5, 5}, 0.2).on_complete([&] { completed = true; });
  c.destroy();
  f.frames(30);
  EXPECT_FALSE(completed);
  EXPECT_EQ(f.engine->scheduler().running_tweens(), 0u);
}

TEST(Tweens, RotateTakesTheShortWayAndEndsExactly) {
  EngineFixture f;
  auto& o = f.scene().create("o");
  o.set_local_rotation(350);
  tween::rotate(o, 10, 0.5).set_ease(Ease::Linear);
  f.frames(15);
  // The short way from 350 to 10 is 20 degrees up, so halfway is about 360, read here without
  // wrapping to 0. The end must still read 10, not 370.
  EXPECT_GT(o.local_rotation(), 350.0f);  // went up through 360, not down through 180
  f.frames(20);
  EXPECT_EQ(o.local_rotation(), 10.0f);
}

}  // namespace
