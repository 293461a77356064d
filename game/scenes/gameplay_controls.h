// The gameplay scene's player controls: the weapon list from data/weapons.json put on the
// player, the touch controls bound to the player's InputControl (movement stick, fire, zoom,
// grenade, weapon switch, pick-up, the look pad with its DragHandeler), and the weapon part of
// the head-up display driven by GunDataManager.
#pragma once

#include "engine/core/handle.h"

namespace game {

// The DragHandeler's object, empty until buildGameplayControls wires it. Create it before the
// player so it updates before the player's look: a lifted finger stops the view that frame.
engine::GameObject createTouchLook();

// Call after the player and the HUD ("Canvas/HUD") are built, in the same build batch.
void buildGameplayControls(engine::GameObject player, engine::GameObject touchLook);

class GameplayController;
// The keys and mouse of a desktop (DesktopControls) on the player, with the first level's hint
// of them; after buildGameplayControls.
void buildDesktopControls(engine::GameObject player, GameplayController& level);

}  // namespace game
