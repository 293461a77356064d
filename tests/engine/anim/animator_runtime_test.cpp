/*
 * Drives small animation state machines and checks their state, clock and motion weights after
 * each step. The helpers build a definition, a runtime is made from it, parameters are set, and
 * update() then takes transitions or moves the clocks on. A parameter set between updates changes
 * the state only at the next update, while play() changes it at once. Times are normalised: 1 is
 * one full pass through the state.
 */
#include "engine/anim/animator_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/internal/blend_tree.h"
#include "tests/engine/assert_catcher.h"

namespace engine {
namespace {

// Leaves the duration at its default, so a transition made here is a cut unless the caller sets
// one.
AnimTransition to(std::string destination, std::vector<AnimCondition> conditions = {}) {
  AnimTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  return t;
}

// exitTime is a share of the state's length, not seconds: 1 on a state of 0.5 s means leaving
// after half a second.
AnimTransition onExit(std::string destination, float exitTime) {
  AnimTransition t = to(std::move(destination));
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

// The length is in seconds at speed 1; the speed itself is left at its default.
AnimState state(std::string name, float length, bool looping) {
  AnimState s;
  s.name = std::move(name);
  s.length = length;
  s.looping = looping;
  return s;
}

// A soldier: locomotion blend, a reload that returns on exit time, a jump only reachable from
// locomotion, and death from anywhere.
std::shared_ptr<const AnimatorDefinition> soldier() {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"State_ID", AnimParamKind::Float, 0.f},
                     {"Reload", AnimParamKind::Trigger, 0.f},
                     {"Jump", AnimParamKind::Trigger, 0.f},
                     {"Dead", AnimParamKind::Bool, 0.f}};
  AnimLayer base;
  base.name = "Base";
  AnimState loco = state("Locomotion", 1.f, true);
  loco.hasBlendTree = true;
  // Each motion has full weight at its own value of State_ID, and values in between mix the two
  // neighbours.
  loco.blendTree = {"State_ID", {{"idle", 0.f}, {"walk", 1.f}, {"run", 2.f}, {"fire", 3.f}}};
  loco.transitions = {to("Jump", {{"Jump", AnimConditionMode::If, 0.f}})};
  AnimState reload = state("Reload", 0.5f, false);
  reload.transitions = {onExit("Locomotion", 1.f)};
  AnimState jump = state("Jump", 0.25f, false);
  jump.transitions = {onExit("Locomotion", 1.f)};
  base.states = {loco, reload, jump, state("Die", 1.f, false)};
  base.defaultState = "Locomotion";
  base.anyStateTransitions = {to("Die", {{"Dead", AnimConditionMode::If, 0.f}}),
                              to("Reload", {{"Reload", AnimConditionMode::If, 0.f}})};
  // This layer names no default state and starts in the only one it has.
  AnimLayer upper;
  upper.name = "Upper";
  upper.states = {state("Aim", 2.f, true)};
  def->layers = {base, upper};
  return def;
}

// The test framework builds a new fixture for each test, so parameters, clocks and logs don't
// carry over.
class SoldierAnimator : public ::testing::Test {
 protected:
  // Advances in equal updates of dt. The small margin stops float rounding from adding one more:
  // 0.45 s must be exactly nine updates of 0.05 s, or a test that stops just short of an exit time
  // would run past it.
  void step(float seconds, float dt = 0.05f) {
    for (float t = 0.f; t < seconds - 1e-4f; t += dt)
      anim.update(dt);
  }
  // Must be declared before `anim`: members are built in this order, and the runtime reports
  // broken definitions through this list while it is being constructed.
  std::vector<std::string> logs;
  AnimatorRuntime anim{soldier(), [this](std::string_view m) { logs.emplace_back(m); }};
};

TEST_F(SoldierAnimator, StartsInDefaultStatesOfEveryLayer) {
  EXPECT_TRUE(logs.empty());
  EXPECT_EQ(anim.layerCount(), 2);
  EXPECT_EQ(anim.currentStateName(0), "Locomotion");
  EXPECT_EQ(anim.currentStateName(1), "Aim");
  EXPECT_FLOAT_EQ(anim.normalizedTime(0), 0.f);
}

TEST_F(SoldierAnimator, TriggerEntersReloadAndExitTimeReturnsToLocomotion) {
  anim.setTrigger("Reload");
  // The update that takes a transition doesn't move the new state's clock, so Reload stands at 0
  // after this 0.1 s.
  anim.update(0.1f);
  ASSERT_TRUE(anim.isInState(0, "Reload"));
  EXPECT_FLOAT_EQ(anim.normalizedTime(0), 0.f);
  EXPECT_FALSE(anim.getBool("Reload"));  // consumed by the transition

  step(0.45f);
  EXPECT_TRUE(anim.isInState(0, "Reload"));
  // 0.45 s of a 0.5 s state is 0.9, one update short of the exit time.
  EXPECT_NEAR(anim.normalizedTime(0), 0.9f, 1e-4f);

  anim.update(0.05f);  // reaches 1.0: the exit time
  EXPECT_TRUE(anim.isInState(0, "Locomotion"));
  EXPECT_FLOAT_EQ(anim.normalizedTime(0), 0.f);

  step(1.f);  // the trigger fired once only
  EXPECT_TRUE(anim.isInState(0, "Locomotion"));
  // The other layer kept its own clock.
  EXPECT_NEAR(anim.normalizedTime(1), (0.1f + 0.45f + 0.05f + 1.f) / 2.f, 1e-4f);
}

TEST_F(SoldierAnimator, TriggerWaitsUntilATransitionUsesIt) {
  anim.setTrigger("Reload");
  anim.update(0.05f);
  anim.setTrigger("Jump");  // only locomotion leads to Jump
  // Reload is now half way, at 0.25 of 0.5 s. It has no transition on Jump, so that trigger stays
  // set and isn't lost.
  step(0.25f);
  EXPECT_TRUE(anim.isInState(0, "Reload"));
  EXPECT_TRUE(anim.getBool("Jump"));
  // Six updates: the first five finish Reload and return to locomotion, and the sixth takes the
  // waiting Jump.
  step(0.3f);  // back in locomotion, the jump goes at once
  EXPECT_TRUE(anim.isInState(0, "Jump"));
  EXPECT_FALSE(anim.getBool("Jump"));

  anim.setTrigger("Reload");
  // Without the reset the next update would enter Reload, which can be reached from any state.
  anim.resetTrigger("Reload");
  anim.update(0.05f);
  EXPECT_TRUE(anim.isInState(0, "Jump"));
}

TEST_F(SoldierAnimator, StateWithoutExitRunsPastOneAndIsNotReentered) {
  anim.setBool("Dead", true);
  anim.update(0.05f);
  ASSERT_TRUE(anim.isInState(0, "Die"));
  // Dead stays true and its transition applies in any state, but a state doesn't re-enter itself
  // by default. If it did, the clock would fall back to 0 on each update and never reach 2.5.
  step(2.5f);
  EXPECT_TRUE(anim.isInState(0, "Die"));
  EXPECT_NEAR(anim.normalizedTime(0), 2.5f, 1e-3f);
}

TEST_F(SoldierAnimator, LoopingStateTimeCountsLoops) {
  step(2.5f);
  EXPECT_TRUE(anim.isInState(0, "Locomotion"));
  // Two and a half passes of a 1 s loop; the clock is not wrapped back to the range 0 to 1.
  EXPECT_NEAR(anim.normalizedTime(0), 2.5f, 1e-3f);
}

TEST_F(SoldierAnimator, PlayJumpsDirectlyAndRejectsUnknownNames) {
  // The third argument is the normalised time to start from.
  EXPECT_TRUE(anim.play("Reload", 0, 0.5f));
  EXPECT_TRUE(anim.isInState(0, "Reload"));
  EXPECT_FLOAT_EQ(anim.normalizedTime(0), 0.5f);
  // 0.125 s of a 0.5 s state adds 0.25 to the starting 0.5.
  anim.update(0.125f);
  EXPECT_NEAR(anim.normalizedTime(0), 0.75f, 1e-5f);

  EXPECT_FALSE(anim.play("Sprint"));
  EXPECT_FALSE(anim.play("Sprint"));
  // The soldier has two layers, so 5 is out of range. A refused play leaves the current state as
  // it was.
  EXPECT_FALSE(anim.play("Reload", 5));
  EXPECT_TRUE(anim.isInState(0, "Reload"));
  ASSERT_EQ(logs.size(), 2u);  // once per distinct problem
  EXPECT_NE(logs[0].find("Sprint"), std::string::npos);
}

TEST_F(SoldierAnimator, DisabledRuntimeHoldsStill) {
  anim.setEnabled(false);
  anim.setTrigger("Reload");
  // A disabled runtime takes no transitions and moves no clocks, but it still stores parameters,
  // so the trigger works on the first update after it is enabled again.
  step(1.f);
  EXPECT_TRUE(anim.isInState(0, "Locomotion"));
  EXPECT_FLOAT_EQ(anim.normalizedTime(0), 0.f);
  EXPECT_TRUE(anim.getBool("Reload"));
  anim.setEnabled(true);
  anim.update(0.05f);
  EXPECT_TRUE(anim.isInState(0, "Reload"));
}

TEST_F(SoldierAnimator, WrongParameterKindsAreLoggedAndIgnored) {
  anim.setFloat("Dead", 1.f);
  anim.setBool("Missing", true);
  EXPECT_FLOAT_EQ(anim.getFloat("Reload"), 0.f);
  EXPECT_FALSE(anim.getBool("Dead"));
  anim.update(0.05f);
  EXPECT_TRUE(anim.isInState(0, "Locomotion"));
  // One each for a float written to a bool, a bool written to an unknown name, and a float read
  // from a trigger. Reading Dead as a bool is correct and adds none.
  EXPECT_EQ(logs.size(), 3u);
}

TEST_F(SoldierAnimator, BlendWeightsFollowStateId) {
  struct Case {
    float stateId;
    std::vector<float> weights;
  };
  // 2.25 lies a quarter of the way from run to fire, which gives 0.75 and 0.25. Values outside 0
  // to 3 hold the first or last motion at full weight.
  const Case cases[] = {{0.f, {1, 0, 0, 0}},  {1.5f, {0, 0.5f, 0.5f, 0}},
                        {3.f, {0, 0, 0, 1}},  {2.25f, {0, 0, 0.75f, 0.25f}},
                        {-1.f, {1, 0, 0, 0}}, {9.f, {0, 0, 0, 1}}};
  ASSERT_EQ(anim.blendMotions().size(), 4u);
  EXPECT_EQ(anim.blendMotions()[3].name, "fire");
  for (const Case& c : cases) {
    anim.setFloat("State_ID", c.stateId);
    // Read without an update in between: the weights follow the parameter at once.
    std::vector<float> w = anim.blendWeights();
    ASSERT_EQ(w.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << c.stateId << " " << i;
  }
  // Reload has no blend tree, so both lists are empty rather than full of zeros.
  anim.play("Reload");
  EXPECT_TRUE(anim.blendWeights().empty());
  EXPECT_TRUE(anim.blendMotions().empty());
}

// Two states A -> B guarded by one float condition.
std::shared_ptr<const AnimatorDefinition> guarded(AnimConditionMode mode, float threshold) {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Speed", AnimParamKind::Float, 0.f}};
  AnimLayer layer;
  AnimState a = state("A", 1.f, true);
  // B has no transition of its own, so once the condition lets the machine through it stays there
  // for the check.
  a.transitions = {to("B", {{"Speed", mode, threshold}})};
  layer.states = {a, state("B", 1.f, true)};
  def->layers = {layer};
  return def;
}

TEST(AnimatorConditions, FloatConditionsGateTransitions) {
  using M = AnimConditionMode;
  struct Case {
    M mode;
    float threshold, value;
    bool taken;
  };
  // Greater and Less are strict: a value equal to the threshold doesn't pass.
  const Case cases[] = {
      {M::Greater, 0.5f, 0.6f, true}, {M::Greater, 0.5f, 0.5f, false}, {M::Less, 0.5f, 0.4f, true},
      {M::Less, 0.5f, 0.5f, false},   {M::Equals, 2.f, 2.f, true},     {M::Equals, 2.f, 3.f, false},
      {M::NotEqual, 2.f, 3.f, true},  {M::NotEqual, 2.f, 2.f, false},
  };
  for (const Case& c : cases) {
    AnimatorRuntime anim(guarded(c.mode, c.threshold));
    anim.setFloat("Speed", c.value);
    anim.update(0.1f);
    EXPECT_EQ(anim.isInState(0, "B"), c.taken)
        << static_cast<int>(c.mode) << " " << c.threshold << " " << c.value;
  }
}

TEST(AnimatorExitTime, LoopingFractionIsMetOncePerLoop) {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Go", AnimParamKind::Bool, 0.f}};
  AnimLayer layer;
  AnimState a = state("A", 1.f, true);
  a.speed = 2.f;
  // The transition needs both its exit time and its condition. In a looping state the exit time is
  // a point to pass in each loop, not a limit that stays met.
  AnimTransition t = onExit("B", 0.5f);
  t.conditions = {{"Go", AnimConditionMode::If, 0.f}};
  a.transitions = {t};
  layer.states = {a, state("B", 1.f, false)};
  def->layers = {layer};
  AnimatorRuntime anim(def);

  for (int i = 0; i < 7; ++i)
    anim.update(0.05f);  // speed 2: normalised 0.7
  EXPECT_NEAR(anim.normalizedTime(), 0.7f, 1e-5f);
  // Half of the first loop is already behind at 0.7, so the transition must wait for 1.5, half of
  // the second loop.
  anim.setBool("Go", true);
  for (int i = 0; i < 7; ++i)
    anim.update(0.05f);  // 1.4: not yet back at a half
  EXPECT_TRUE(anim.isInState(0, "A"));
  anim.update(0.05f);  // 1.5
  EXPECT_TRUE(anim.isInState(0, "B"));
}

TEST(AnimatorAnyState, CanTransitionToSelfRestartsTheState) {
  auto def = std::make_shared<AnimatorDefinition>();
  // A bool parameter that starts at 1 is true from the first update.
  def->parameters = {{"Hit", AnimParamKind::Bool, 1.f}};
  AnimLayer layer;
  layer.states = {state("Flinch", 1.f, false)};
  AnimTransition t = to("Flinch", {{"Hit", AnimConditionMode::If, 0.f}});
  t.canTransitionToSelf = true;
  layer.anyStateTransitions = {t};
  def->layers = {layer};
  AnimatorRuntime anim(def);
  // Hit is still true, so the state enters itself again and its clock is back at 0 in spite of the
  // 0.3 s. Once Hit is false the clock runs on.
  anim.update(0.3f);
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.f);
  anim.setBool("Hit", false);
  anim.update(0.3f);
  EXPECT_NEAR(anim.normalizedTime(), 0.3f, 1e-6f);
}

TEST(AnimatorDefinitionErrors, BrokenReferencesAreLoggedAndNeverTaken) {
  auto def = std::make_shared<AnimatorDefinition>();
  AnimLayer layer;
  AnimState a = state("A", 1.f, true);
  // The first has no condition and would be taken at once if its destination existed; the second
  // waits on a parameter that isn't defined.
  a.transitions = {to("Nowhere"), to("A", {{"Ghost", AnimConditionMode::If, 0.f}})};
  layer.states = {a};
  layer.defaultState = "Missing";
  def->layers = {layer, AnimLayer{}};
  std::vector<std::string> logs;
  AnimatorRuntime anim(def, [&](std::string_view m) { logs.emplace_back(m); });
  // Three names lead nowhere: Nowhere, Ghost and Missing. They are reported by the constructor,
  // before any update.
  EXPECT_EQ(logs.size(), 3u);
  anim.update(0.5f);
  // With its default state missing, the layer starts in the state it does have.
  EXPECT_TRUE(anim.isInState(0, "A"));
  EXPECT_NEAR(anim.normalizedTime(), 0.5f, 1e-6f);
  EXPECT_EQ(anim.currentStateName(1), "");  // a layer without states stays empty
}

// Walk <-> Run on a bool with a 0.2 s cross-fade each way, and a Flinch reached by a trigger with
// a cut (no duration).
std::shared_ptr<const AnimatorDefinition> fading() {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Run", AnimParamKind::Bool, 0.f}, {"Hit", AnimParamKind::Trigger, 0.f}};
  AnimLayer layer;
  AnimState walk = state("Walk", 1.f, true);
  AnimTransition toRun = to("Run", {{"Run", AnimConditionMode::If, 0.f}});
  toRun.duration = 0.2f;
  walk.transitions = {toRun, to("Flinch", {{"Hit", AnimConditionMode::If, 0.f}})};
  // Half as long as Walk, so Run's normalised time times 0.5 gives the seconds since Run was
  // entered.
  AnimState run = state("Run", 0.5f, true);
  AnimTransition toWalk = to("Walk", {{"Run", AnimConditionMode::IfNot, 0.f}});
  toWalk.duration = 0.2f;
  run.transitions = {toWalk};
  layer.states = {walk, run, state("Flinch", 1.f, false)};
  def->layers = {layer};
  return def;
}

// Adds up all samples of the motion, and gives 0 when it has none, so a motion that has dropped
// out reads as weightless.
float weightOf(const std::vector<AnimatorRuntime::MotionSample>& samples, std::string_view name) {
  float w = 0.f;
  for (const auto& s : samples)
    if (s.motion == name) w += s.weight;
  return w;
}

TEST(AnimatorCrossFade, DestinationIsCurrentAtOnceAndFadesInOverTheDuration) {
  AnimatorRuntime anim(fading());
  std::vector<AnimatorRuntime::MotionSample> samples;
  anim.update(0.3f);
  anim.setBool("Run", true);
  // Walk moves from 0.3 to 0.35 s in this update and Run then starts at 0.
  anim.update(0.05f);
  // The machine is in Run at once; only the weights still show Walk.
  ASSERT_TRUE(anim.isInState(0, "Run"));
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.f);
  EXPECT_TRUE(anim.isInTransition());
  const unsigned cutsBefore = anim.cutCount();

  struct Case {
    float after;  // seconds since the transition was taken
    float runWeight;
  };
  // The weight is the time since the transition over its 0.2 s: 0.05 gives 0.25 and 0.15 gives
  // 0.75. The cases share one runtime, so their times must rise.
  for (const Case& c : {Case{0.f, 0.f}, Case{0.05f, 0.25f}, Case{0.15f, 0.75f}}) {
    while (anim.normalizedTime() * 0.5f < c.after - 1e-5f)
      anim.update(0.05f);
    anim.motionSamples(0, samples);
    EXPECT_NEAR(weightOf(samples, "Run"), c.runWeight, 1e-4f) << c.after;
    EXPECT_NEAR(weightOf(samples, "Walk"), 1.f - c.runWeight, 1e-4f) << c.after;
    // The fading state keeps its own clock: 0.35 s into Walk when Run began.
    for (const auto& s : samples) {
      if (s.motion != "Walk") continue;
      EXPECT_NEAR(s.normalizedTime, 0.35 + c.after, 1e-4);
    }
  }
  // Reaches 0.2 s, the whole duration. Walk is then gone from the samples, not kept at weight 0.
  anim.update(0.05f);
  anim.motionSamples(0, samples);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].motion, "Run");
  EXPECT_FLOAT_EQ(samples[0].weight, 1.f);
  EXPECT_FALSE(anim.isInTransition());
  EXPECT_EQ(anim.cutCount(), cutsBefore) << "a finished fade is no cut";
}

TEST(AnimatorCrossFade, CutsAreCountedWhereNoFadeCovers) {
  AnimatorRuntime anim(fading());
  std::vector<AnimatorRuntime::MotionSample> samples;
  // Later checks compare with this first reading, so the count after construction doesn't matter.
  unsigned cuts = anim.cutCount();
  anim.setTrigger("Hit");  // a transition without a duration
  anim.update(0.05f);
  EXPECT_TRUE(anim.isInState(0, "Flinch"));
  EXPECT_FALSE(anim.isInTransition());
  EXPECT_EQ(anim.cutCount(), ++cuts);

  // A direct play has no fade, so it counts as a cut like the transition before it.
  anim.play("Walk");
  EXPECT_EQ(anim.cutCount(), ++cuts);
  anim.setBool("Run", true);
  anim.update(0.05f);
  EXPECT_EQ(anim.cutCount(), cuts) << "a fade covers this one";
  anim.setBool("Run", false);
  anim.update(0.05f);  // back to Walk while Walk still fades out: its older share is dropped
  EXPECT_TRUE(anim.isInState(0, "Walk"));
  EXPECT_EQ(anim.cutCount(), ++cuts);
  anim.motionSamples(0, samples);
  // Run is now the state fading out and holds the full weight, while Walk enters at 0. The mix
  // jumps there instead of moving smoothly, which is why this change counts as a cut although its
  // transition has a duration.
  EXPECT_NEAR(weightOf(samples, "Run") + weightOf(samples, "Walk"), 1.f, 1e-5f);
  EXPECT_NEAR(weightOf(samples, "Run"), 1.f, 1e-5f) << "Walk starts its fade-in from nothing";

  anim.play("Run");  // direct play ends any fade
  EXPECT_FALSE(anim.isInTransition());
  EXPECT_EQ(anim.cutCount(), ++cuts);
}

TEST_F(SoldierAnimator, BlendTreeMotionsShareTheStateWeight) {
  std::vector<AnimatorRuntime::MotionSample> samples;
  // A quarter of the way from walk to run. Idle and fire have no weight and are left out, so two
  // samples remain.
  anim.setFloat("State_ID", 1.25f);
  anim.update(0.5f);
  anim.motionSamples(0, samples);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].motion, "walk");
  EXPECT_NEAR(samples[0].weight, 0.75f, 1e-6f);
  EXPECT_EQ(samples[1].motion, "run");
  EXPECT_NEAR(samples[1].weight, 0.25f, 1e-6f);
  // Motions of a blend tree run on their state's clock: 0.5 s of a 1 s state.
  EXPECT_NEAR(samples[1].normalizedTime, 0.5, 1e-6);
}

// Each tree reads its own parameter wherever it stands in the list; an unknown one reads as 0.
TEST(AnimatorBlendTrees, EachTreeReadsItsOwnParameter) {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Go", AnimParamKind::Bool, 0.f},
                     {"Lean", AnimParamKind::Float, 0.f},
                     {"Pace", AnimParamKind::Float, 0.f}};
  auto tree = [](const char* name, const char* parameter) {
    AnimState s;
    s.name = name;
    s.looping = true;
    s.hasBlendTree = true;
    // With the motions at 0 and 1, the weight of "b" equals the parameter, so it shows which
    // parameter the tree has read.
    s.blendTree = {parameter, {{"a", 0.f}, {"b", 1.f}}};
    return s;
  };
  AnimLayer layer;
  layer.states = {tree("ByPace", "Pace"), tree("ByLean", "Lean"), tree("ByNothing", "Missing")};
  def->layers = {layer};
  struct Case {
    const char* state;
    float lean, pace;
    float weightOfB;
  };
  // Lean and Pace differ in all but the last case, so a tree that read the other one's value would
  // give a wrong weight.
  const Case cases[] = {
      {"ByPace", 0.f, 0.25f, 0.25f}, {"ByPace", 0.75f, 0.f, 0.f},  {"ByLean", 0.75f, 0.25f, 0.75f},
      {"ByLean", 0.f, 1.f, 0.f},     {"ByNothing", 1.f, 1.f, 0.f},
  };
  for (const Case& c : cases) {
    AnimatorRuntime anim(def);
    anim.setFloat("Lean", c.lean);
    anim.setFloat("Pace", c.pace);
    // play() puts the machine in the wanted state without a transition, and the samples are ready
    // before any update.
    ASSERT_TRUE(anim.play(c.state));
    std::vector<AnimatorRuntime::MotionSample> samples;
    anim.motionSamples(0, samples);
    float b = 0.f;
    for (const auto& m : samples)
      if (m.motion == "b") b += m.weight;
    EXPECT_NEAR(b, c.weightOfB, 1e-6f) << c.state << " lean " << c.lean << " pace " << c.pace;
  }
}

TEST(AnimatorAsserts, AMissingDefinitionOrTooFewWeightSlotsReachTheHandler) {
  BlendTree1D gait{"speed", {{"idle", 0.f}, {"walk", 1.f}, {"run", 3.f}}};
  // The tree has three motions, so two slots are one too few and three are enough.
  std::vector<float> two(2), three(3);
  EXPECT_EQ(test::failedAssert([] { AnimatorRuntime runtime(nullptr); }),
            "AnimatorRuntime needs a definition");
  EXPECT_EQ(test::failedAssert([&] { blendTreeWeights(gait, 2.f, two); }),
            "one weight slot per motion");
  EXPECT_EQ(test::failedAssert([&] { blendTreeWeights(gait, 2.f, three); }), "");
}

}  // namespace
}  // namespace engine
