#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/loading_scenes.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/story_intro_scene.h"

namespace game {

void registerScenes(engine::Engine& e) {
  // Scenes without content yet still load, empty.
  for (int i = 0; i < static_cast<int>(std::size(kSceneNames)); ++i) {
    auto plain = [](void (*build)()) { return [build](const std::shared_ptr<void>&) { build(); }; };
    if (i == kSceneGameplay)
      e.addScene({kSceneNames[i],
                  [](const engine::SceneProgress& p) { return prepareGameplayScene(p); },
                  buildGameplayScene});
    else if (i == kSceneStartupLoading)
      e.addScene({kSceneNames[i], {}, plain(buildStartupLoadingScene)});
    else if (i == kSceneStoryIntro)
      e.addScene({kSceneNames[i], {}, plain(buildStoryIntroScene)});
    else if (i == kScenePreGameplayLoading)
      e.addScene({kSceneNames[i], {}, plain(buildPreGameplayLoadingScene)});
    else if (i == kSceneMenu)
      e.addScene({kSceneNames[i], {}, buildMenuScene});
    else
      e.addScene({kSceneNames[i], {}, [](const std::shared_ptr<void>&) {}});
  }
}

}  // namespace game
