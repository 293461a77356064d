// The game's build list: every scene by build index and name.
#pragma once

namespace engine {
class Engine;
}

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

// Adds the six scenes to the engine's build list, each with its builder.
void registerScenes(engine::Engine& e);

}  // namespace game
