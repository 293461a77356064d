// The helicopter of the insertion built from shapes: cabin, glazed nose, tail boom with fin and
// stabiliser, skids, a main rotor turning flat above the cabin and a tail rotor turning upright
// beside the fin, both spun by HelicopterWingsRotation. Adds "Body" as the parent's next child.
#pragma once

#include "engine/core/handle.h"

namespace game {

void buildHelicopterBody(engine::GameObject parent);

}  // namespace game
