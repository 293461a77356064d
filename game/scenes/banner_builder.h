// The banners the scene builders place: the standard banner along the top of the screen for the
// whole scene, and the menu scene's feed banners and native medium panel.
#pragma once

#include "engine/core/handle.h"

namespace game {

// An object whose banner lives as long as the scene.
void buildStandardBanner();
// The standard banner; the small feed banner on the main menu; the big feed banner on the
// settings menu; the native medium banner on the quit menu; the timed cross-promotion
// interstitial in the sound and music pop-up. Built after those menus and pop-ups.
void buildMenuBanners(engine::GameObject canvas);

}  // namespace game
