// The bot in a running level: picks a soldier, walks a navigation-mesh route towards it, turns
// the view onto it with the look pad and fires when the sights are on it; when a soldier fires
// at it from further than it can answer, it moves to a spot out of that line of fire; on sniper
// levels it zooms and shoots from where it stands, and switches to the pistol when the rifle is
// empty. It decides from a BattleView and acts only through BotHands.
#pragma once

#include <vector>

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
  // The soldier the bot means to shoot (null when none), for the eyes to keep in focus.
  engine::GameObject focus() const { return target_; }
  // Where the bot is headed and why, for a stuck report.
  const char* intent() const { return intent_; }

 private:
  const Foe* chooseTarget(const BattleView& v, double now);
  // Turns the view towards `point`; returns the angle (degrees) still off after this frame.
  float aimAt(engine::Engine& e, BotHands& hands, const BattleView& v, engine::Vec3 point);
  void walkTowards(engine::Engine& e, BotHands& hands, const BattleView& v, engine::Vec3 goal,
                   bool faceWay);
  void tap(engine::Engine& e, BotHands& hands, const char* path);
  // How many fighting soldiers beyond close range would have a line of fire to the player
  // standing at `feet`.
  int exposureAt(const BattleView& v, engine::Vec3 feet) const;
  // A nearby spot on the mesh out of the far soldiers' lines of fire, leaning towards `towards`.
  engine::Vec3 findCover(const BattleView& v, engine::Vec3 towards) const;
  bool avoided(engine::GameObject soldier, double now) const;
  // The slot to hold for a target this far away (0 when none is in sight).
  int weaponFor(const BattleView& v, float distance) const;
  void fire(engine::Engine& e, BotHands& hands, bool on);

  engine::RandomSource& random_;
  engine::GameObject target_;
  double targetSeenAt_ = 0;   // scaled time the current target was chosen
  double reactionDelay_ = 0;  // seconds before the first shot at a new target
  float aimJitter_ = 0.f;     // metres up or down from the aim point, chosen per target
  std::vector<engine::Vec3> route_;
  engine::Vec3 routeGoal_{0.f};
  double routeAt_ = -1e9;
  std::vector<engine::GameObject> tapped_;  // touch buttons to let go next frame
  bool zoomAsked_ = false;
  int chosenSlot_ = -1;  // the weapon the bot means to hold, -1 none yet
  double chosenAt_ = 0;
  double nextTapAt_ = 0;
  const char* intent_ = "starting";
  double coverUntil_ = -1;
  double coverSearchAt_ = -1;
  engine::Vec3 coverSpot_{0.f};
  engine::GameObject approaching_;
  // Soldiers whose approach led into fire from afar, left alone until the time given.
  std::vector<std::pair<engine::GameObject, double>> avoid_;
};

}  // namespace app::autoplay
