/*
 * Checks waits, delayed calls, physics time and random numbers by running a counted number of
 * frames of 1/60 s. Waiter's routines and its Delay operation only raise counters, so a test reads
 * how far each has got. Changing the time scale separates scaled time, which stops at 0, from real
 * time, which goes on.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class Waiter : public Component {
  COMMANDO_CLASS(Waiter)
 public:
  int scaledDone = 0, realDone = 0, frames = 0, delays = 0;
  Routine scaled(float s) {
    co_await waitForSeconds(s);
    ++scaledDone;
  }
  Routine real(float s) {
    co_await waitForRealSeconds(s);
    ++realDone;
  }
  Routine nested() {
    // Waits until the inner routine has finished, so scaledDone rises before frames does.
    co_await scaled(0.1f);
    co_await nextFrame();
    ++frames;
  }
  void Delay() { ++delays; }
};

const ClassInfo& Waiter::staticClassInfo() {
  static const auto info =
      describeClass<Waiter, Component>("Waiter", [](auto& c) { c.op("Delay", &Waiter::Delay); });
  return info;
}

struct TimeTest : ::testing::Test {
  // Must stay above w, whose initializer uses it.
  Engine engine;
  Waiter* w = engine.createObject("w").addComponent<Waiter>();
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame();
  }
};

TEST_F(TimeTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
  w->startRoutine(w->scaled(0.5f));
  w->startRoutine(w->real(0.5f));
  frames(15);  // 0.25 s
  Time::setTimeScale(0.f);
  frames(60);
  EXPECT_EQ(w->scaledDone, 0);
  EXPECT_EQ(w->realDone, 1);
  Time::setTimeScale(1.f);
  // Scaled time stands at 0.25 s of the 0.5 s wait. 14 frames bring it to about 0.48 s, and 2 more
  // take it past the end.
  frames(14);
  EXPECT_EQ(w->scaledDone, 0);
  frames(2);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(TimeTest, NoPhysicsStepsAtTimeScaleZeroAndFixedStepCount) {
  frames(60);
  EXPECT_NEAR(engine.time().fixedTime, 1.0, 1e-6);
  Time::setTimeScale(0.f);
  frames(60);
  EXPECT_NEAR(engine.time().fixedTime, 1.0, 1e-6);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 2.0, 1e-6);
}

TEST_F(TimeTest, DelayedCallRunsOnceAndCancelStopsIt) {
  w->invoke("Delay", 0.5f);
  frames(29);
  EXPECT_EQ(w->delays, 0);
  frames(2);
  EXPECT_EQ(w->delays, 1);
  w->invoke("Delay", 0.5f);
  EXPECT_TRUE(w->isInvoking("Delay"));
  w->cancelInvoke("Delay");
  // Long enough to show both that the cancelled call stays away and that the first one does not
  // repeat.
  frames(60);
  EXPECT_EQ(w->delays, 1);
}

TEST_F(TimeTest, RoutinesEndWithTheirHost) {
  w->startRoutine(w->scaled(0.2f));
  // Ends the routine for good: it must not finish in the later frames either, when the object is
  // active again.
  w->gameObject().setActive(false);
  frames(30);
  EXPECT_EQ(w->scaledDone, 0);
  w->gameObject().setActive(true);
  w->startRoutine(w->scaled(0.2f));
  w->stopAllRoutines();
  frames(30);
  EXPECT_EQ(w->scaledDone, 0);
  w->startRoutine(w->nested());
  frames(10);
  EXPECT_EQ(w->scaledDone, 1);
  EXPECT_EQ(w->frames, 1);
  w->startRoutine(w->scaled(0.2f));
  // Taken before the destroy, after which w must not be read.
  GameObject o = w->gameObject();
  engine.destroy(o);
  frames(30);  // frame freed with the host, no resume into a dead component
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
  RandomSource a(42), b(42);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(a.next(), b.next());
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    // The int range leaves out its upper bound, giving 1 to 3, while the float range may return
    // it. sawMax shows that 3 does occur.
    int v = a.range(1, 4);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 4);
    float f = a.range(0.f, 0.25f);
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 0.25f);
    sawMax |= v == 3;
    EXPECT_LE(glm::length(a.insideUnitSphere()), 1.f);
  }
  EXPECT_TRUE(sawMax);
  // Equal bounds give back that bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
