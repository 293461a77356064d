// The application pause: frames go on (input, UI events, drawing, the wall clock) while the game
// under them stands still and then resumes where it stopped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Counts the engine's callbacks and its own finished waits, so a game that stands still shows as
// numbers that stay the same.
class Ticker : public Component {
  COMMANDO_CLASS(Ticker)
 public:
  // Kept in one struct so that a test can copy all counters at once and compare later.
  struct Counts {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0, guis = 0, realDone = 0, scaledDone = 0,
        delays = 0;
  } n;
  void update() override { ++n.updates; }
  void fixedUpdate() override { ++n.fixedUpdates; }
  void lateUpdate() override { ++n.lateUpdates; }
  void onGUI() override { ++n.guis; }
  // A coroutine: the count goes up only once the wait is over, so zero means still waiting.
  Routine real(float s) {
    co_await waitForRealSeconds(s);
    ++n.realDone;
  }
  Routine scaled(float s) {
    co_await waitForSeconds(s);
    ++n.scaledDone;
  }
  void Delay() { ++n.delays; }
};

// Registers Delay under the name that the test hands to invoke(). The static is built on the first
// call and shared by later ones.
const ClassInfo& Ticker::staticClassInfo() {
  static const auto info =
      describeClass<Ticker, Component>("Ticker", [](auto& c) { c.op("Delay", &Ticker::Delay); });
  return info;
}

// Asks for the pause from inside a frame's updates, to show what becomes of the rest of that
// frame.
class Pauser : public Component {
  COMMANDO_CLASS(Pauser)
 public:
  void update() override { Engine::current().setApplicationPaused("advert", true); }
};

const ClassInfo& Pauser::staticClassInfo() {
  static const auto info = describeClass<Pauser, Component>("Pauser", [](auto&) {});
  return info;
}

// What the frame asks of systems while the game is paused, and what they heard.
class Listener : public System {
 public:
  struct Counts {
    int inputs = 0, uiEvents = 0, endOfFrames = 0, afterUpdates = 0;
  } n;
  // One entry for each notice, so that repeated notices would show up as well as missing ones.
  std::vector<bool> heard;
  void readInput() override { ++n.inputs; }
  void uiEvents() override { ++n.uiEvents; }
  void afterUpdate(float) override { ++n.afterUpdates; }
  void endOfFrame() override { ++n.endOfFrames; }
  void applicationPause(bool paused) override { heard.push_back(paused); }
};

struct AppPauseTest : ::testing::Test {
  Engine engine;
  // This and the next member are made through engine, so they have to be declared after it.
  Listener& sys = engine.addSystem<Listener>();
  Ticker* t = engine.createObject("t").addComponent<Ticker>();
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame();
  }
};

TEST_F(AppPauseTest, TheGameStandsStillAndResumesWhereItStopped) {
  // Three waits of the same length, on real time, on scaled time and through invoke(), all to be
  // held by the pause.
  t->startRoutine(t->real(0.5f));
  t->startRoutine(t->scaled(0.5f));
  t->invoke("Delay", 0.5f);
  frames(15);  // 0.25 s
  // Copies, not references: the originals go on changing while the frames run.
  const Ticker::Counts before = t->n;
  const TimeState clocks = engine.time();
  const Listener::Counts heard = sys.n;
  engine.setApplicationPaused("advert", true);
  // Two seconds, four times what the waits need, so a clock that still ran would finish them.
  frames(120);
  EXPECT_EQ(t->n.updates, before.updates);
  EXPECT_EQ(t->n.fixedUpdates, before.fixedUpdates);
  EXPECT_EQ(t->n.lateUpdates, before.lateUpdates);
  EXPECT_EQ(t->n.guis, before.guis);
  EXPECT_EQ(t->n.realDone + t->n.scaledDone + t->n.delays, 0);
  // The game's clocks are compared exactly, since they must not move at all. Only the wall time
  // goes on, by 120 / 60 = 2 s.
  EXPECT_EQ(engine.time().time, clocks.time);
  EXPECT_EQ(engine.time().realtimeSinceStartup, clocks.realtimeSinceStartup);
  EXPECT_EQ(engine.time().unscaledTime, clocks.unscaledTime);
  EXPECT_EQ(engine.time().fixedTime, clocks.fixedTime);
  EXPECT_EQ(engine.time().deltaTime, 0.0);
  EXPECT_EQ(engine.time().unscaledDeltaTime, 0.0);
  EXPECT_NEAR(engine.time().wallTime, clocks.wallTime + 2.0, 1e-6);
  EXPECT_EQ(engine.time().frameCount, clocks.frameCount + 120);
  // The frame itself goes on: input, UI events and the end of frame, not the game's updates.
  EXPECT_EQ(sys.n.inputs, heard.inputs + 120);
  EXPECT_EQ(sys.n.uiEvents, heard.uiEvents + 120);
  EXPECT_EQ(sys.n.endOfFrames, heard.endOfFrames + 120);
  EXPECT_EQ(sys.n.afterUpdates, heard.afterUpdates);

  engine.setApplicationPaused("advert", false);
  // 15 frames before the pause and 14 after it make 29, just short of the 30 in half a second; two
  // more finish all three waits.
  frames(14);
  EXPECT_EQ(t->n.realDone + t->n.scaledDone + t->n.delays, 0) << "0.25 s were still to go";
  frames(2);
  EXPECT_EQ(t->n.realDone, 1);
  EXPECT_EQ(t->n.scaledDone, 1);
  EXPECT_EQ(t->n.delays, 1);
  EXPECT_GT(t->n.updates, before.updates);
}

TEST_F(AppPauseTest, OverlappingReasonsPauseOnceAndResumeWhenTheLastGoes) {
  // Reasons are held as a set, not counted: "advert" is set twice, yet one release lets it go. The
  // game stays paused because "hidden" is still held.
  engine.setApplicationPaused("advert", true);
  engine.setApplicationPaused("advert", true);  // no change: no line, nothing heard
  engine.setApplicationPaused("hidden", true);
  engine.setApplicationPaused("advert", false);
  EXPECT_TRUE(engine.applicationPaused());
  frames(3);
  EXPECT_EQ(t->n.updates, 0);
  engine.setApplicationPaused("other", false);  // never held: no change
  engine.setApplicationPaused("hidden", false);
  EXPECT_FALSE(engine.applicationPaused());
  // Systems hear only the change of the whole state: the first reason coming and the last one
  // going.
  EXPECT_EQ(sys.heard, (std::vector<bool>{true, false}));
  // The trace has a line for each change of a reason: two set and two released. Its "paused" value
  // tells what happened to that reason, so releasing "advert" counts as false although the game is
  // still paused.
  EXPECT_EQ(engine.trace().count("pause", {{"paused", "true"}}), 2u);
  EXPECT_EQ(engine.trace().count("pause", {{"reason", "hidden"}}), 2u);
  EXPECT_EQ(engine.trace().count("pause"), 4u);
  frames(1);
  EXPECT_EQ(t->n.updates, 1);
}

TEST_F(AppPauseTest, AFrameRunsAsItBeganAndASceneLoadWaitsForTheResume) {
  int built = 0;
  const int scene = engine.addScene({"Next", {}, [&](const std::shared_ptr<void>&) { ++built; }});
  // Asked for before the pause, and kept through it: the first frame after the resume builds the
  // scene, once.
  engine.requestLoad(scene);
  engine.setApplicationPaused("advert", true);
  frames(5);
  EXPECT_EQ(built, 0);
  EXPECT_NE(engine.activeSceneIndex(), scene);
  engine.setApplicationPaused("advert", false);
  frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.activeSceneIndex(), scene);

  // Paused from inside a frame, that frame still runs to its end.
  Ticker* u = engine.createObject("u").addComponent<Ticker>();
  // Lets the new ticker run a normal frame before the pausing component exists.
  frames(1);
  engine.createObject("p").addComponent<Pauser>();
  const int lateBefore = u->n.lateUpdates;
  // The pause is set during update, yet lateUpdate, which comes after it, still runs: one more
  // call. The three frames that follow begin paused and add none.
  frames(1);
  EXPECT_EQ(u->n.lateUpdates, lateBefore + 1);
  frames(3);
  EXPECT_EQ(u->n.lateUpdates, lateBefore + 1);
}

}  // namespace
