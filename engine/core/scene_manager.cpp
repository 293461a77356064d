/*
 * Turns scene names into build indices and forwards each call to the current engine, which does
 * the loading; nothing is stored here.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"

namespace engine::SceneManager {

namespace {
int indexOrLog(std::string_view name) {
  int i = Engine::current().sceneIndexOf(name);
  if (i < 0)
    log("Scene '" + std::string(name) +
        "' couldn't be loaded because it has not been added to the build settings");
  return i;
}
}  // namespace

void loadScene(int buildIndex) {
  Engine::current().requestLoad(buildIndex);
}

// An unknown name is logged and requests nothing, so the current scene stays.
void loadScene(std::string_view name) {
  int i = indexOrLog(name);
  if (i >= 0) Engine::current().requestLoad(i);
}

AsyncLoad loadSceneAsync(int buildIndex) {
  return Engine::current().requestLoadAsync(buildIndex);
}

// The index goes on as found, even negative, so the caller still gets an AsyncLoad from the
// engine.
AsyncLoad loadSceneAsync(std::string_view name) {
  return Engine::current().requestLoadAsync(Engine::current().sceneIndexOf(name));
}

int activeSceneIndex() {
  return Engine::current().activeSceneIndex();
}
std::string activeSceneName() {
  return Engine::current().activeSceneName();
}
int sceneCount() {
  return Engine::current().sceneCount();
}

}  // namespace engine::SceneManager
