/*
 * Checks the order in which components start and update when some are inactive or disabled at
 * first. Starter logs its start and update calls through the global gLog into the fixture's list,
 * and can run a callback from inside start. Tests add components in a known order, wake them in
 * another between or during frames, and then compare the log. Places in both passes follow the
 * order of adding, not of waking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Starter writes here without a null check, so frames may run only between the fixture's SetUp and
// TearDown.
std::vector<std::string>* gLog = nullptr;

class Starter : public Component {
  COMMANDO_CLASS(Starter)
 public:
  std::string label;
  // Called from inside start, so a test can wake other objects while a start pass is under way.
  std::function<void()> onStart;
  bool updated = false;
  bool logEveryUpdate = false;
  void start() override {
    gLog->push_back("start " + label);
    if (onStart) onStart();
  }
  void update() override {
    if (!updated || logEveryUpdate) gLog->push_back("update " + label);
    updated = true;
  }
};
const ClassInfo& Starter::staticClassInfo() {
  static const auto info = describeClass<Starter, Component>("Starter", [](auto&) {});
  return info;
}

// Components that cannot start yet wait off the list; these pin down that they still start in
// the order they were added, and in the same pass as before when woken from a start hook.
struct StartOrderTest : ::testing::Test {
  std::vector<std::string> log;
  Engine e;
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  Starter* make(const std::string& label, bool active) {
    GameObject o = e.createObject(label);
    // Must come before the component is added, so that one meant to be inactive is not awake even
    // briefly.
    o.setActive(active);
    auto* s = o.addComponent<Starter>();
    s->label = label;
    return s;
  }
  int at(const std::string& entry) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(StartOrderTest, AStartHookWakesLaterComponentsIntoTheSamePassAndEarlierOnesIntoTheNext) {
  Starter* a = make("a", false);
  Starter* b = make("b", true);
  Starter* c = make("c", false);
  // The pass has reached b, so c is still ahead and a is behind. The log runs start b, start c,
  // update b, update c, and start a follows in the second frame.
  b->onStart = [&] {
    c->gameObject().setActive(true);
    a->gameObject().setActive(true);
  };
  e.runFrame(1.0 / 60.0);  // no physics step: one start pass, then updates
  e.runFrame(1.0 / 60.0);
  EXPECT_LT(at("start b"), at("start c"));
  EXPECT_LT(at("start c"), at("update b"));  // c's place was still ahead of the pass
  EXPECT_GT(at("start a"), at("update c"));  // a had been passed over: the next pass
}

TEST_F(StartOrderTest, ParkedComponentsStartInTheOrderTheyWereAddedWhateverOrderTheyWake) {
  Starter* x = make("x", false);
  Starter* y = make("y", true);
  // y waits because it is disabled, x and z because their objects are inactive; both kinds keep
  // their places. Woken as z, y, x, they start as x, y, z.
  y->setEnabled(false);
  Starter* z = make("z", false);
  for (int i = 0; i < 3; ++i)
    e.runFrame(1.0 / 60.0);
  EXPECT_TRUE(log.empty());
  z->gameObject().setActive(true);
  y->setEnabled(true);
  x->gameObject().setActive(true);
  e.runFrame(1.0 / 60.0);
  // Guards begin() + 3 below, which would be undefined on a shorter log. Later entries are not
  // compared.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"start x", "start y", "start z"}));
}

TEST_F(StartOrderTest, UpdatesRunInTheOrderComponentsWereAddedWhateverOrderTheyStarted) {
  Starter* late = make("late", false);  // added first, starts last
  Starter* mid = make("mid", false);
  Starter* early = make("early", true);
  for (Starter* s : {late, mid, early})
    s->logEveryUpdate = true;
  e.runFrame(1.0 / 60.0);
  mid->gameObject().setActive(true);
  e.runFrame(1.0 / 60.0);
  late->gameObject().setActive(true);
  // Cleared after late is switched on but before it starts, so the log holds exactly the last two
  // frames.
  log.clear();
  e.runFrame(1.0 / 60.0);
  e.runFrame(1.0 / 60.0);
  EXPECT_EQ(log,
            (std::vector<std::string>{"start late", "update late", "update mid", "update early",
                                      "update late", "update mid", "update early"}));
}

TEST_F(StartOrderTest, WokenThenPutAsleepAgainWaitsForTheNextWake) {
  Starter* s = make("s", false);
  e.runFrame(1.0 / 60.0);
  // Waking and sleeping again between two frames must leave no start pending.
  s->gameObject().setActive(true);
  s->gameObject().setActive(false);
  e.runFrame(1.0 / 60.0);
  EXPECT_EQ(at("start s"), -1);
  // Now the object is active but the component disabled; start needs both.
  s->setEnabled(false);
  s->gameObject().setActive(true);
  e.runFrame(1.0 / 60.0);
  EXPECT_EQ(at("start s"), -1);
  s->setEnabled(true);
  e.runFrame(1.0 / 60.0);
  EXPECT_GE(at("start s"), 0);
}

}  // namespace
