// The bot in a running level: picks a soldier, walks a navigation-mesh route towards it, turns
// the view onto it with the look pad and fires when the sights are on it; when a soldier fires
// at it from further than it can answer, it moves to a spot out of that line of fire; it throws a
// grenade where the burst catches soldiers grouped or behind cover; on sniper levels it zooms and
// shoots from where it stands, and switches to the pistol when the rifle is empty. It decides
// from a BattleView and acts only through BotHands.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay/goal_choice.h"
#include "app/autoplay/grenade_throw.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class Engine;
}

namespace app::autoplay {

class BotHands;
struct BattleView;
struct Foe;

class CombatPilot {
 public:
  explicit CombatPilot(engine::RandomSource& random) : random_(random) {}

  // A new attempt: forget the last level's target, route and taps.
  void reset();
  void step(engine::Engine& e, BotHands& hands, const BattleView& v);
  // The soldier the bot means to shoot (null when none), and whether it aims at the head: what
  // the eyes keep in focus.
  engine::GameObject focus() const { return goal_.target(); }
  bool focusOnHead() const { return aimsAtHead_; }
  // Where the bot is headed and why, for a stuck report.
  const char* intent() const { return intent_; }

 private:
  // The steps of a frame, in order; each of the last four returns true when it took the frame.
  void releaseTaps(BotHands& hands);
  void handleWeapons(engine::Engine& e, BotHands& hands, const BattleView& v, double now);
  bool throwGrenade(engine::Engine& e, BotHands& hands, const BattleView& v, double now);
  bool takeCover(engine::Engine& e, BotHands& hands, const BattleView& v, const Foe* goal,
                 const Foe* nearest, double now);
  void approach(engine::Engine& e, BotHands& hands, const BattleView& v, const Foe* nearest);
  void engage(engine::Engine& e, BotHands& hands, const BattleView& v, const Foe& goal, double now);

  // The soldier to walk towards when none is in sight: the nearest not left alone for now.
  const Foe* nearestToApproach(const BattleView& v, double now) const;
  void restFinger(engine::Engine& e, BotHands& hands);
  // Turns the view towards `point`; returns the angle (degrees) still off after this frame.
  float aimAt(engine::Engine& e, BotHands& hands, const BattleView& v, engine::Vec3 point);
  void walkTowards(engine::Engine& e, BotHands& hands, const BattleView& v, engine::Vec3 goal,
                   bool faceWay);
  // `goal`, or a spot aside while the walk is held against a corner.
  engine::Vec3 aroundCorners(const BattleView& v, engine::Vec3 goal, double now);
  void tap(engine::Engine& e, BotHands& hands, const char* path);
  bool avoided(engine::GameObject soldier, double now) const;
  // The slot to hold for a target this far away (0 when none is in sight).
  int weaponFor(const BattleView& v, float distance) const;
  void fire(engine::Engine& e, BotHands& hands, bool on);

  engine::RandomSource& random_;
  GoalChoice goal_;
  bool aimsAtHead_ = false;
  bool aimed_ = false;        // the look pad was dragged this frame
  double reactionDelay_ = 0;  // seconds before the first shot at a new goal
  double goalSince_ = 0;      // scaled time the current goal was chosen
  float aimJitter_ = 0.f;     // metres up or down from the aim point, chosen per goal
  std::vector<engine::Vec3> route_;
  engine::Vec3 routeGoal_{0.f};
  double routeAt_ = -1e9;
  // Where the feet were at the last check for a blocked walk, and when the next is due.
  engine::Vec3 walkCheckFeet_{0.f};
  double walkCheckAt_ = 0;
  double lastWalkAt_ = -1;  // the last frame that walked
  engine::Vec3 sideStep_{0.f};
  double sideStepUntil_ = -1;
  std::vector<engine::GameObject> tapped_;  // touch buttons to let go next frame
  int chosenSlot_ = -1;                     // the weapon the bot means to hold, -1 none yet
  double chosenAt_ = 0;
  double nextTapAt_ = 0;
  const char* intent_ = "starting";
  double coverUntil_ = -1;
  double coverSearchAt_ = -1;
  engine::Vec3 coverSpot_{0.f};
  engine::GameObject approaching_;
  // Soldiers whose approach led into fire from afar, left alone until the time given.
  std::vector<std::pair<engine::GameObject, double>> avoid_;
  // A throw being lined up, until the time given; the next look for one.
  std::optional<GrenadeThrow> throw_;
  double throwUntil_ = 0;
  double nextThrowLook_ = 0;
};

}  // namespace app::autoplay
