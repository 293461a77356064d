#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/cutscene_scene.h"
#include "game/scenes/gameplay_scene.h"

namespace game {

void registerScenes(engine::Engine& e) {
  // Scenes without content yet still load, empty.
  for (int i = 0; i < static_cast<int>(std::size(kSceneNames)); ++i) {
    if (i == kSceneGameplay)
      e.addScene({kSceneNames[i],
                  [](const engine::SceneProgress& p) { return prepareGameplayScene(p); },
                  buildGameplayScene});
    else if (i == kSceneCutScene)
      e.addScene({kSceneNames[i], [](const engine::SceneProgress& p) { return prepareCutScene(p); },
                  buildCutScene});
    else
      e.addScene({kSceneNames[i], {}, [](const std::shared_ptr<void>&) {}});
  }
}

}  // namespace game
