// The fight drawn over the scene in screen pixels: the crosshair (or the sniper's scope), the
// hit and head-shot markers and the red edges toward a shooter, under the widgets; and the
// health bar's just-lost part, over them. Call between ImGuiLayer::beginFrame and endFrame.
#pragma once

#include "engine/ui/rect.h"
#include "render/combat_feedback.h"

struct ImDrawList;

namespace render {

void drawCombatHud(const CombatFeedback& f, ImDrawList& dl, float width, float height);
// `bar` is the health bar's full rect (what a fill of 1 covers).
void drawHealthLoss(const CombatFeedback& f, ImDrawList& dl, const engine::Rect& bar);

}  // namespace render
