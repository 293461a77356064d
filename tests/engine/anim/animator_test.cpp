/*
 * Runs the Animator component inside a real Engine with an AnimationSystem, one frame at a time,
 * and checks what other components and the class table see of it. A Watcher on the same object
 * records the animator's state during its update and may set a trigger there; the animator
 * advances after that, so a trigger set in one frame shows in the next frame's record. The fixture
 * builds this scene anew for each test. The tests cover timing, ways to hold the animator still,
 * removal, access by name and logging of wrong names.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

// Locomotion loops; a Hit trigger plays a half-second Hit that returns on exit time.
std::shared_ptr<const AnimatorDefinition> hitController() {
  // No default state is named, so the layer starts in Locomotion, its first state. Neither
  // transition has a duration, so both are cuts.
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Speed", AnimParamKind::Float, 0.f}, {"Hit", AnimParamKind::Trigger, 0.f}};
  AnimLayer base;
  base.name = "Base";
  AnimState loco;
  loco.name = "Locomotion";
  loco.length = 1.f;
  loco.looping = true;
  AnimTransition toHit;
  toHit.destination = "Hit";
  toHit.conditions = {{"Hit", AnimConditionMode::If, 0.f}};
  loco.transitions = {toHit};
  AnimState hit;
  hit.name = "Hit";
  hit.length = 0.5f;
  AnimTransition back;
  back.destination = "Locomotion";
  back.hasExitTime = true;
  back.exitTime = 1.f;
  hit.transitions = {back};
  base.states = {loco, hit};
  def->layers = {base};
  return def;
}

// What a soldier's update sees of its animator each frame; it pulls the trigger on one frame.
class Watcher : public Component {
  COMMANDO_CLASS(Watcher)
 public:
  struct Seen {
    std::string state;
    float normalized = 0.f;
  };
  // Frames count from 1, so the default 0 never matches and no trigger is set.
  uint64_t hitOnFrame = 0;
  std::vector<Seen> seen;  // index = frame - 1
  void update() override {
    auto* a = &requireComponent<Animator>();
    // Recorded before the trigger is set, so each entry shows what the previous frame's animator
    // step left behind.
    seen.push_back({std::string(a->currentStateName()), a->normalizedTime()});
    if (Time::frameCount() == hitOnFrame) a->setTrigger("Hit");
  }
};
const ClassInfo& Watcher::staticClassInfo() {
  // The empty callback adds nothing to the class description; the Watcher is read directly through
  // its members.
  static const auto info = describeClass<Watcher, Component>("Watcher", [](auto&) {});
  return info;
}

struct AnimatorTest : ::testing::Test {
  Engine engine;
  GameObject soldier;
  Watcher* watcher = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    engine.addSystem<AnimationSystem>();
    // The handle is used twice: first for the parent Squad, then for its child Soldier. The parent
    // gives the path Squad/Soldier that the log test looks for.
    soldier = engine.createObject("Squad");
    soldier = engine.createObject("Soldier", soldier);
    // The reader comes first: the animator must still advance after every update.
    watcher = soldier.addComponent<Watcher>();
    animator = soldier.addComponent<Animator>();
    animator->setController(hitController());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(1.0 / 60.0);
  }
  // Reads one field through the class table by name, as text. If the read fails, the returned text
  // is shown with the failure.
  std::string read(const std::string& field) {
    std::vector<std::string> path{field};
    std::string out;
    EXPECT_TRUE(animator->classInfo().read(animator, path, out)) << out;
    return out;
  }
  // Counts the log events in the engine's trace whose text contains the word, so a test can tell a
  // message logged once from one repeated.
  size_t logsMentioning(const std::string& word) {
    size_t n = 0;
    for (const auto& e : engine.trace().events())
      if (e.kind == "log" && e.text("text").find(word) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(AnimatorTest, TriggerPlaysHitThenExitTimeReturnsToLocomotionAsSeenFromUpdate) {
  watcher->hitOnFrame = 1;
  frames(33);
  const auto& seen = watcher->seen;
  ASSERT_EQ(seen.size(), 33u);
  EXPECT_EQ(seen[0].state, "Locomotion");
  EXPECT_FLOAT_EQ(seen[0].normalized, 0.f);
  // Taken in frame 1 after the update that set it; the trigger is used up.
  EXPECT_EQ(seen[1].state, "Hit");
  EXPECT_FLOAT_EQ(seen[1].normalized, 0.f);
  EXPECT_FALSE(animator->getBool("Hit"));
  // Half a second at 1/60 s a frame: 1/30 of the state per frame.
  EXPECT_EQ(seen[16].state, "Hit");
  EXPECT_NEAR(seen[16].normalized, 0.5f, 1e-4f);
  // Entry 1 is Hit at 0, so entry 30 is 29 steps later, at 29 / 30. The next step reaches the exit
  // time of 1, and entry 31 shows Locomotion at 0.
  EXPECT_EQ(seen[30].state, "Hit");
  EXPECT_NEAR(seen[30].normalized, 29.f / 30.f, 1e-4f);
  EXPECT_EQ(seen[31].state, "Locomotion");
  EXPECT_FLOAT_EQ(seen[31].normalized, 0.f);
  EXPECT_NEAR(seen[32].normalized, 1.f / 60.f, 1e-5f);
  EXPECT_TRUE(animator->isInState("Locomotion"));
}

// One way to stop an animator. The name becomes part of the test's name, and apply is a plain
// function pointer, so the lambdas given for it cannot capture and get the fixture as an argument.
struct Hold {
  const char* name;
  void (*apply)(AnimatorTest&, bool hold);
};

class AnimatorHoldTest : public AnimatorTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(AnimatorHoldTest, HoldsTimeAndTransitionsUntilReleased) {
  frames(12);
  const float before = animator->normalizedTime();
  ASSERT_NEAR(before, 12.f / 60.f, 1e-5f);
  GetParam().apply(*this, true);
  // Set while held: the parameter is stored but must not be used up. The single frame after
  // release then takes it, so a hold delays a trigger and does not lose it.
  animator->setTrigger("Hit");
  frames(10);
  EXPECT_EQ(animator->currentStateName(), "Locomotion");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
  EXPECT_TRUE(animator->getBool("Hit"));
  GetParam().apply(*this, false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Hit");
}

// The four ways act at different levels: engine time, component, object and the animator's own
// speed. With time scale or speed at 0 the frames still run, yet transitions must wait as well,
// not just the clock.
const Hold kHolds[] = {
    {"TimeScaleZero",
     [](AnimatorTest& t, bool hold) { t.engine.time().timeScale = hold ? 0.f : 1.f; }},
    {"ComponentDisabled", [](AnimatorTest& t, bool hold) { t.animator->setEnabled(!hold); }},
    {"ObjectInactive", [](AnimatorTest& t, bool hold) { t.soldier.setActive(!hold); }},
    {"SpeedZero", [](AnimatorTest& t, bool hold) { t.animator->setSpeed(hold ? 0.f : 1.f); }},
};

// GoogleTest needs parameter names that are unique and made of letters, digits or underscores, so
// a new entry must follow that too.
std::string holdName(const ::testing::TestParamInfo<Hold>& p) {
  return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimatorHoldTest, ::testing::ValuesIn(kHolds), holdName);

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystem) {
  auto* system = &engine.requireSystem<AnimationSystem>();
  EXPECT_EQ(system->animatorCount(), 1u);
  engine.destroy(soldier);
  // The count is read after a full frame, so the test does not depend on whether removal happens
  // at once or within the frame.
  frames(1);
  EXPECT_EQ(system->animatorCount(), 0u);
}

TEST_F(AnimatorTest, ClassTableReadsStateTimeAndParametersAndTakesTriggersByName) {
  animator->setFloat("Speed", 1.5f);
  frames(3);
  EXPECT_EQ(read("state"), "Locomotion");
  EXPECT_NEAR(animator->normalizedTime(), 3.f / 60.f, 1e-6f);
  EXPECT_EQ(read("normalizedTime"), formatShortest(animator->normalizedTime()));
  // The field lists the parameters in the order of the definition, and a trigger shows as true or
  // false.
  EXPECT_EQ(read("parameters"), "Speed=1.5 Hit=false");
  // A second path element picks one parameter. An unknown name makes the read fail instead of
  // giving a neutral value.
  std::vector<std::string> path{"parameters", "Speed"};
  std::string out;
  EXPECT_TRUE(animator->classInfo().read(animator, path, out));
  EXPECT_EQ(out, "1.5");
  path = {"parameters", "Nope"};
  EXPECT_FALSE(animator->classInfo().read(animator, path, out));

  std::string error;
  ASSERT_TRUE(engine.callOperation(*animator, "SetTrigger", Arg(std::string("Hit")), &error))
      << error;
  // The trigger needs a frame before the state changes, while the Play operation below shows its
  // effect without one.
  frames(1);
  EXPECT_EQ(read("state"), "Hit");
  ASSERT_TRUE(engine.callOperation(*animator, "Play", Arg(std::string("Locomotion")), &error));
  EXPECT_EQ(read("state"), "Locomotion");
}

TEST_F(AnimatorTest, UnknownNamesAndMissingControllerLogOnceAndReadNeutral) {
  animator->setTrigger("Nope");
  animator->setTrigger("Nope");
  EXPECT_FLOAT_EQ(animator->getFloat("Nope"), 0.f);
  EXPECT_FALSE(animator->play("Nowhere"));
  animator->play("Nowhere");
  // Two setTrigger calls and one getFloat used this name, and together they leave one message. The
  // same holds for the two failed play calls.
  EXPECT_EQ(logsMentioning("'Nope'"), 1u);
  EXPECT_EQ(logsMentioning("'Nowhere'"), 1u);
  EXPECT_EQ(logsMentioning("Squad/Soldier"), 2u);

  // Without a controller the reads give an empty name, 0 or false. The calls and frames that
  // follow share a single message.
  animator->setController(nullptr);
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_FALSE(animator->isInState("Locomotion"));
  animator->setTrigger("Hit");
  animator->setTrigger("Hit");
  frames(2);
  EXPECT_EQ(logsMentioning("without a controller"), 1u);
  EXPECT_EQ(read("parameters"), "");
}

}  // namespace
}  // namespace engine
