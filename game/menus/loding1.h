// The pre-gameplay loading screen of the scene "Loading 1": a fake progress of three 1-second
// steps, then the gameplay scene (build index 4) loads in the background while the bar follows
// it. Asks for an interstitial once the fake progress runs, and shows it just before the load.
#pragma once

#include "game/menus/loding_screen.h"
#include "game/shared/scene_numbers.h"

namespace game {

class loding1 : public LodingScreen {
  COMMANDO_CLASS(loding1)
 public:
  static constexpr LodingOrder kOrder{1.f, kSceneGameplay, false, true};
  loding1() : LodingScreen(kOrder) {}
};

}  // namespace game
