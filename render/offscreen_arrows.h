// The arrows at the screen edge toward soldiers out of view who are after the player: a bright
// wedge with a dark rim, so it shows on sky and sand alike. Call between ImGuiLayer::beginFrame
// and endFrame.
#pragma once

#include <vector>

#include "render/combat_snapshot.h"

struct ImDrawList;

namespace render {

void drawOffscreenArrows(const std::vector<EdgeArrow>& arrows, ImDrawList& dl);

}  // namespace render
