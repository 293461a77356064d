#include "app/autoplay/goal_choice.h"

#include <gtest/gtest.h>

#include "app/autoplay/battle_view.h"

namespace app::autoplay {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Two soldiers in reach: `near` is the better goal while it is in sight, `far` is always in sight.
struct TwoSoldiers {
  BattleView v;
  TwoSoldiers() {
    v.range = 80.f;
    v.foes.resize(2);
    v.foes[0].soldier = engine::GameObject(engine::HandleId{1, 1});
    v.foes[0].distance = 20.f;
    v.foes[1].soldier = engine::GameObject(engine::HandleId{2, 1});
    v.foes[1].distance = 40.f;
    v.foes[1].chestVisible = true;
    sight(true);
  }
  void sight(bool nearInSight) { v.foes[0].chestVisible = v.foes[0].headVisible = nearInSight; }
  engine::GameObject nearOne() const { return v.foes[0].soldier; }
};

// Runs frames from `from` for `seconds`; the near soldier is in sight when `inSight(frame)`;
// returns how often the goal changed and leaves the last goal in `last`.
template <class InSight>
int changesOver(GoalChoice& goals, TwoSoldiers& s, double from, double seconds, InSight inSight,
                engine::GameObject& last) {
  int changes = 0;
  const int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    s.sight(inSight(i));
    bool changed = false;
    const Foe* goal = goals.choose(s.v, from + i * kFrame, changed);
    changes += changed ? 1 : 0;
    last = goal ? goal->soldier : engine::GameObject();
  }
  return changes;
}

TEST(GoalChoice, ASoldierInSightEveryOtherFrameKeepsTheGoal) {
  TwoSoldiers s;
  GoalChoice goals;
  bool changed = false;
  ASSERT_EQ(goals.choose(s.v, 0.0, changed)->soldier, s.nearOne());
  engine::GameObject last;
  EXPECT_EQ(changesOver(
                goals, s, kFrame, 5.0, [](int i) { return i % 2 == 0; }, last),
            0);
  EXPECT_EQ(last, s.nearOne());
  // Behind a crate for a second, then back: still the same goal.
  EXPECT_EQ(changesOver(
                goals, s, 5.0 + kFrame, 1.0, [](int) { return false; }, last),
            0);
  EXPECT_EQ(last, s.nearOne());
}

TEST(GoalChoice, TheMemoryFadesAndASoldierFightingTheBotTakesOver) {
  {
    TwoSoldiers s;
    GoalChoice goals;
    bool changed = false;
    goals.choose(s.v, 0.0, changed);
    engine::GameObject last;
    // Out of sight for longer than the memory holds: the soldier in sight becomes the goal, once.
    EXPECT_EQ(
        changesOver(
            goals, s, kFrame, GoalChoice::kMemorySeconds + 0.5, [](int) { return false; }, last),
        1);
    EXPECT_EQ(last, s.v.foes[1].soldier);
  }
  {
    TwoSoldiers s;
    GoalChoice goals;
    bool changed = false;
    goals.choose(s.v, 0.0, changed);
    // The far one starts firing at the bot: it takes over from the goal, in sight or not, and
    // keeps the goal between its shots.
    s.v.foes[1].alerted = s.v.foes[1].seesPlayer = s.v.foes[1].firing = true;
    const Foe* goal = goals.choose(s.v, kFrame, changed);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->soldier, s.v.foes[1].soldier);
    EXPECT_TRUE(changed);
    s.v.foes[1].firing = false;
    engine::GameObject last;
    EXPECT_EQ(changesOver(
                  goals, s, 2 * kFrame, 1.0, [](int i) { return i % 2 == 0; }, last),
              0);
    EXPECT_EQ(last, s.v.foes[1].soldier);
  }
}

}  // namespace
}  // namespace app::autoplay
