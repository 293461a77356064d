// Screens switched by canvas groups, as the main menu and the store do it: the group named so
// is chosen and fades in, every other one hides at once; input comes on only when the chosen
// one is fully opaque.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"

namespace game {

// Hides every group of `menus` whose object is not named `name` (opacity 0, no input); one that
// is becomes `current`, its opacity left as it is. False when none has that name: then all are
// hidden and `current` is unchanged.
bool chooseMenu(const std::vector<engine::Ref<engine::CanvasGroup>>& menus, const std::string& name,
                engine::Ref<engine::CanvasGroup>& current);

// One frame of the fade-in of `current` at `speed` opacity per second, never past 1. Returns
// whether the fade goes on: false from the frame that finds it opaque (and switches its input
// on), or when it is gone.
bool fadeMenuIn(const engine::Ref<engine::CanvasGroup>& current, float speed);

}  // namespace game
