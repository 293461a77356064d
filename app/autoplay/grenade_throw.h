// When a grenade pays and how to throw it. The bot's model of a throw, as a player learns it by
// watching their own: the grenade leaves a little ahead of the eye along the view at the weapon's
// throw speed plus some lift, slows by its drag, falls, and bursts when its fuse has burnt.
// Thrown steeply it bursts in the air above a spot 10 to 20 m off, from where its blast reaches
// over low cover. A throw pays when the burst would catch two soldiers or more, or one that fights
// from behind cover; never where the bot would be in its own blast.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace app::autoplay {

struct BattleView;

struct GrenadeThrow {
  float yaw = 0.f;    // the view to throw along, degrees (as BattleView)
  float pitch = 0.f;  // degrees up
  engine::Vec3 burst{0.f};
  int caught = 0;  // soldiers the burst would reach
};

// Where a grenade thrown from `eye` at `pitch` degrees up, along a level heading, bursts:
// x the distance along the heading, y the height above the eye.
engine::Vec2 burstOffset(const BattleView& v, float pitch);

// The throw that catches the most soldiers this frame, if one pays and its flight is clear.
// Traces a few rays (the flight, the blast's lines); call it a few times a second at most.
std::optional<GrenadeThrow> planGrenadeThrow(const BattleView& v);

}  // namespace app::autoplay
