// Builders of the two loading-screen scenes: the start-up one (build index 0, `loding`) and the
// pre-gameplay one, "Loading 1" (`loding1`, with a skip-to-menu button carrying `loding2`).
#pragma once

namespace game {

void buildStartupLoadingScene();
void buildPreGameplayLoadingScene();

}  // namespace game
