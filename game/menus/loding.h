// The start-up loading screen of the first scene: a fake progress of three 2-second steps, then
// the story intro (build index 1) loads in the background while the bar follows it. Asks for an
// interstitial first thing at start, and for it to be shown once the real load has begun.
#pragma once

#include "game/menus/loding_screen.h"
#include "game/shared/scene_numbers.h"

namespace game {

class loding : public LodingScreen {
  COMMANDO_CLASS(loding)
 public:
  static constexpr LodingOrder kOrder{2.f, kSceneStoryIntro, true, false};
  loding() : LodingScreen(kOrder) {}
};

}  // namespace game
