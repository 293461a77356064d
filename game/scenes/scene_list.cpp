/*
 * Fills the engine's build list from one table, where each row pairs a scene name with an optional
 * prepare step and a builder. Only the cut scene and the gameplay scene have a prepare step, and
 * it receives a SceneProgress.
 */
#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/cutscene_scene.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/loading_scenes.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/story_intro_scene.h"

namespace game {

void registerScenes(engine::Engine& e) {
  // Adapts a builder without parameters to the expected signature by dropping the prepared data it
  // is handed.
  auto plain = [](void (*build)()) { return [build](const std::shared_ptr<void>&) { build(); }; };
  // In build-index order: the index of each scene is its place in this list.
  const engine::SceneDef scenes[] = {
      {kSceneNames[kSceneStartupLoading], {}, plain(buildStartupLoadingScene)},
      {kSceneNames[kSceneStoryIntro], {}, plain(buildStoryIntroScene)},
      {kSceneNames[kSceneMenu], {}, buildMenuScene},
      {kSceneNames[kSceneCutScene],
       [](const engine::SceneProgress& p) { return prepareCutScene(p); }, buildCutScene},
      {kSceneNames[kSceneGameplay],
       [](const engine::SceneProgress& p) { return prepareGameplayScene(p); }, buildGameplayScene},
      {kSceneNames[kScenePreGameplayLoading], {}, plain(buildPreGameplayLoadingScene)},
  };
  for (const engine::SceneDef& d : scenes)
    e.addScene(d);
}

}  // namespace game
