// The enemy soldier as a named template, and the short tracer each of its shots leaves.
// instantiate(kSoldierTemplate, position, rotation) gives a root carrying TerroristAI, a
// NavMeshAgent, an AudioSource and an Animator, with children:
//   model (the jointed body from soldierModel(), posed from the Animator; turns) > gunModel (no
//   shape of its own: the body holds the rifle) > muzzle,
//   Body and Head hit-boxes (Damage; Head tagged "Head"),
//   Detector (a trigger sphere with PlayerDetector; queries pass through triggers).
// Callers set behaviours, waypoints and tuning on the TerroristAI before the next frame.
#pragma once

#include <memory>

#include "engine/anim/animator_definition.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kSoldierTemplate = "Soldier";
inline constexpr const char* kSoldierBulletTemplate = "SoldierBullet";
inline constexpr float kDefaultDetectorRadius = 12.f;
// Hit-boxes and detectors have layers of their own so that a detector, which only listens for
// the player, pairs with the player's layer alone: not with other soldiers in a crowd, nor with
// the level's walls it would sweep past every step.
inline constexpr int kSoldierHitBoxLayer = 8;
inline constexpr int kSoldierDetectorLayer = 9;

// The soldier's animation controller: "State_ID" blends idle 0, walk 1, run 2, fire 3 in
// "Locomotion"; triggers "Hitted_1".."Hitted_3" lead from "Locomotion" and from each hit state
// to the state of that name, which returns to "Locomotion" when it ends; "Dead" holds (no hit
// leaves it). Hits cross-fade in quickly and back out more slowly; the model's clips of the same
// names play under them.
std::shared_ptr<const engine::AnimatorDefinition> soldierController();

// Registers both templates with the engine and sets the soldier layers' collisions.
void registerSoldierTemplates(engine::Engine& e);

// The detector's trigger sphere of a built soldier gets this radius.
void setDetectorRadius(engine::GameObject soldier, float radius);

}  // namespace game
