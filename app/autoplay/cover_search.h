// Where the bot can stand out of the far soldiers' lines of fire: soldiers that fight from beyond
// close range, whose shots the bot cannot well answer. Traces rays (a soldier's line to each spot
// tried); call it a few times a second at most.
#pragma once

#include "engine/core/math.h"

namespace app::autoplay {

struct BattleView;

// Soldiers firing from further than this (units) are not worth answering: cover first.
inline constexpr float kCloseThreat = 30.f;

// How many fighting soldiers beyond close range would have a line of fire to the player standing
// at `feet`.
int exposureAt(const BattleView& v, engine::Vec3 feet);
// A nearby spot on the navigation mesh out of those lines of fire, leaning towards `towards`;
// where the bot stands when no spot near is better.
engine::Vec3 findCover(const BattleView& v, engine::Vec3 towards);

}  // namespace app::autoplay
