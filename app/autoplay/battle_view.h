// What the bot sees of a level in one frame (BattleEyes fills it): its own view and weapon, and
// the soldiers still standing, each with whether the view has a clear line to it; and the
// geometry both use. Valid for the frame it was taken in.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace app::autoplay {

// A soldier's shots reach this far (its firing ray's length).
inline constexpr float kSoldierFireRange = 100.f;
// The middle of a soldier's head above its feet.
inline constexpr float kHeadHeight = 1.65f;

struct Foe {
  engine::GameObject soldier;
  engine::Vec3 feet{0.f};
  engine::Vec3 head{0.f};
  engine::Vec3 chest{0.f};
  engine::Vec3 muzzle{0.f};    // where its shots leave from
  engine::Vec3 velocity{0.f};  // units per scaled second, over the last frame that moved time
  float distance = 0.f;        // from the view, in units
  float health = 0.f;
  float detectorRadius = 0.f;  // it notices the player this close
  bool alerted = false;
  bool seesPlayer = false;  // alerted, and its line of fire to the player is clear
  bool firing = false;      // in its firing stance (it stands and shoots when the line is clear)
  bool follower = false;    // once alerted it chases the player and fires only from close by
  int neighbours = 0;       // other unalerted soldiers close enough to hear a shot that hits it
  bool headVisible = false;
  bool chestVisible = false;
  bool visible() const { return headVisible || chestVisible; }
};

struct BattleView {
  bool ready = false;  // the scene has a player with a view
  engine::GameObject player;
  engine::Vec3 feet{0.f};
  engine::Vec3 eye{0.f};
  float yaw = 0.f;    // degrees, 0 along +z, positive towards +x
  float pitch = 0.f;  // degrees, positive up
  float sensitivity = 4.f;
  float health = 100.f;
  bool canMove = false;  // the movement stick is there and switched on
  int slot = 0;
  int clip = 0;
  int reserve = 0;
  bool reloading = false;
  float damage = 0.f;  // of a body hit with the current weapon
  float range = 0.f;   // of the current weapon
  float spread = 0.f;  // half-angle in degrees
  bool zoomed = false;
  int grenades = 0;
  float grenadeSpeed = 0.f;  // of a throw, units per second
  float grenadeFuse = 0.f;   // scaled seconds from the throw to the burst
  float blastRadius = 0.f;
  bool switching = false;
  // Rounds (clip and reserve) of each slot the player owns, 0 for one not owned, by slot number.
  std::vector<int> rounds;
  bool armed(int s) const {
    return s >= 0 && s < static_cast<int>(rounds.size()) && rounds[static_cast<std::size_t>(s)] > 0;
  }
  std::vector<Foe> foes;
};

// Whether a ray from `from` to `to` meets the soldier `target` before anything else, passing
// through the player's own body.
bool clearShot(engine::Vec3 from, engine::Vec3 to, engine::GameObject target,
               engine::GameObject player);

// Whether nothing but the objects `a` and `b` (and their parts) lies on the straight line between
// the two points.
bool sightLine(engine::Vec3 from, engine::Vec3 to, engine::GameObject a, engine::GameObject b);

// Where soldiers aim at a player standing at `feet` (low: a crate's height covers it).
engine::Vec3 soldiersAimPoint(engine::Vec3 feet);

// Distance along the ground.
float horizontalDistance(engine::Vec3 a, engine::Vec3 b);
// Yaw and pitch (degrees) of a direction, in the look's convention.
engine::Vec2 anglesOf(engine::Vec3 direction);
// a - b wrapped into (-180, 180].
float angleDelta(float a, float b);

}  // namespace app::autoplay
