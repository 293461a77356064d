// The game's scenes by build index and name, for code that loads them.
#pragma once

namespace game {

enum SceneIndex : int {
  kSceneStartupLoading = 0,
  kSceneStoryIntro = 1,
  kSceneMenu = 2,
  kSceneCutScene = 3,
  kSceneGameplay = 4,
  kScenePreGameplayLoading = 5,
};

inline constexpr const char* kSceneNames[] = {"Loading",  "StoryIntro", "Menu",
                                              "CutScene", "Gameplay",   "Loading 1"};

}  // namespace game
