/*
 * Drives a loading screen from start() through the fake progress to the background load. The end
 * of the fake progress calls LoadAsynchronouly, which begins the load and starts the routine that
 * follows it. The two order flags decide on which side of each step the advert call falls.
 */
#include "game/menus/loding_screen.h"

#include "engine/core/engine.h"
#include "game/ads/monotization.h"
#include "game/menus/loding_progress.h"

namespace game {

void LodingScreen::start() {
  if (order_.adsFirst) Monotization::LoadAds();
  if (progressText) progressText->text = "0%";
  Delay();
  if (!order_.adsFirst) Monotization::LoadAds();
}

void LodingScreen::Delay() {
  // The callback holds a bare this; that works because the routine runs on this component and ends
  // with it.
  startRoutine(lodingFakeProgress(slider, progressText, order_.stepWait,
                                  [this] { LoadAsynchronouly(order_.targetScene); }));
}

void LodingScreen::LoadAsynchronouly(int SceneIndex) {
  if (order_.advertFirst) Monotization::ShowAds(true);
  // The handle is passed on to the follow routine, which polls it each frame.
  engine::AsyncLoad load = engine::SceneManager::loadSceneAsync(SceneIndex);
  if (!order_.advertFirst) Monotization::ShowAds(true);
  startRoutine(lodingFollowLoad(slider, progressText, load));
}

void LodingScreen::LoadLevel(int sceneIndex) {
  LoadAsynchronouly(sceneIndex);
}

}  // namespace game
