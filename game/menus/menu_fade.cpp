/*
 * Switches between canvas groups in two stages: chooseMenu picks one and hides the rest, then
 * fadeMenuIn is called once a frame until it returns false.
 */
#include "game/menus/menu_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

bool chooseMenu(const std::vector<engine::Ref<engine::CanvasGroup>>& menus, const std::string& name,
                engine::Ref<engine::CanvasGroup>& current) {
  bool found = false;
  // Runs through the whole list even after a match, since the later groups must still be hidden.
  // If two share the name, the last becomes current and neither is hidden.
  for (const auto& menu : menus) {
    engine::CanvasGroup* cg = menu.get();
    if (!cg) continue;
    if (cg->gameObject().name() == name) {
      current = menu;
      found = true;
    } else {
      cg->alpha = 0.f;
      cg->interactable = false;
      cg->blocksRaycasts = false;
    }
  }
  return found;
}

bool fadeMenuIn(const engine::Ref<engine::CanvasGroup>& current, float speed) {
  engine::CanvasGroup* cg = current.get();
  if (!cg) return false;
  if (cg->alpha != 1.f) {
    // The cap makes opacity land on exactly 1, which the test above relies on to end the fade. At
    // speed 5 with 0.1 s frames, two calls reach 1 and the third switches input on.
    cg->alpha = std::min(1.f, cg->alpha + speed * engine::Time::deltaTime());
    return true;
  }
  cg->interactable = true;
  cg->blocksRaycasts = true;
  return false;
}

}  // namespace game
