// What the window needs to know of the fight in one frame, as plain values: the application reads
// it from the game and the kits, so the renderer knows only the engine. Events (shots, impacts)
// are those new since the previous snapshot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace render {

struct ImpactSeen {
  engine::Vec3 point{0.f};
  engine::Vec3 normal{0.f};
  bool hurt = false;      // it struck something that takes damage
  bool headShot = false;  // ... on the head
};

// An arrow at the screen edge toward someone out of view who is after the player.
struct EdgeArrow {
  engine::Vec2 position{0.f};  // pixels, y down, on the inset edge
  float angle = 0.f;           // degrees on screen from the right, counter-clockwise
};

struct CombatSnapshot {
  bool hasPlayer = false;
  bool dead = false;
  engine::Vec3 eye{0.f};  // the player's view, world space
  engine::Quat view = engine::identityQuat();
  float fieldOfView = 60.f;  // degrees, vertical
  engine::Vec3 feet{0.f};
  float health = 1.f;  // fraction of full
  // The weapon manager, when the player has one, and the weapon in the hand.
  bool armed = false;
  int slot = -1;
  bool hasWeapon = false;
  std::string weaponName;
  float spread = 0.f;  // degrees
  bool reloading = false, switching = false, zoomed = false;
  int shotsFired = 0;
  std::vector<ImpactSeen> impacts;
  // Screen angles (degrees from the right, counter-clockwise) toward the soldiers firing now.
  std::vector<float> shooterAngles;
  std::vector<EdgeArrow> offscreenArrows;
  bool soundOn = true;
  engine::GameObject healthBar;  // the widget whose rect is the full health bar, if any
};

// Reads the snapshot for a screen of width x height pixels; called once per drawn frame.
using CombatSource = std::function<CombatSnapshot(engine::Engine& e, float width, float height)>;

}  // namespace render
