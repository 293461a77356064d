#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"

namespace game {

void registerScenes(engine::Engine& e) {
  // Builders are filled in as the scenes get their content; an empty scene still loads.
  for (const char* name : kSceneNames)
    e.addScene({name, {}, [](const std::shared_ptr<void>&) {}});
}

}  // namespace game
