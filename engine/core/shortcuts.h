// Our shortcuts past Bullet and Detour (engine/physics/internal/shortcuts/,
// engine/nav/internal/shortcuts/) give the libraries' answers bit for bit, faster; one,
// closed_form_rays, gives the exact answer where Bullet's iterative one is a millimetre off. Each
// can be switched off to run the plain library instead, for a bisection or after a library upgrade:
// COMMANDO_PLAIN_LIBRARIES=all, or names separated by commas ("crowd_step,sphere_box"; "none" is
// the default). Read once,
// at the first question; an unknown name is logged and ignored.
#pragma once

#include <string_view>

namespace engine {

enum class Shortcut {
  SphereBox,       // sphere_box_algorithm: replayed and skipped sphere-box pair tests
  StandingBodies,  // dynamics_world: kinematic updates of bodies that stand where they stood
  CharacterMemo,   // character_memo: a standing character's narrow-phase answers remembered
  CrowdStep,       // nav_crowd_step: the crowd update done here instead of by Detour
  NeighbourGrid,   // nav_neighbour_grid: the crowd's neighbour search without hash chains
  ClosedFormRays,  // closed_form_rays: rays against spheres, capsules and boxes solved exactly
  RemainingBound,  // remaining_bound: a far agent's path left known long enough unwalked
  Count
};

bool shortcutOn(Shortcut s);
std::string_view shortcutName(Shortcut s);

}  // namespace engine
