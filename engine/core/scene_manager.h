// The build list of scenes (index and name) and scene loading. An immediate load takes effect at
// the end of the frame and replaces the current scene, keeping the objects that survive loads.
// A background load prepares the scene (possibly off the game thread), reporting progress up to
// 0.9, then activates it on the game thread at a frame's end and reports done.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SceneProgress = std::function<void(float)>;  // 0..1 of the preparation

struct SceneDef {
  std::string name;
  // Heavy work that must not touch the engine (may run on a worker thread); optional.
  std::function<std::shared_ptr<void>(const SceneProgress&)> prepare;
  // Builds the scene's objects on the game thread.
  std::function<void(const std::shared_ptr<void>& prepared)> build;
};

struct AsyncLoadState {
  std::atomic<float> progress{0.f};
  // Headless, the game reads the progress as of the last frame's end, not as far as the worker
  // has got this instant.
  bool holdProgress = false;
  float heldProgress = 0.f;
  std::atomic<bool> prepared{false};
  bool done = false;
  bool allowActivation = true;
  int index = -1;
  uint64_t seq = 0;  // its number among the engine's "load" arrivals
  uint64_t requestFrame = 0;
  std::shared_ptr<void> payload;
};

// What a background load reports; cheap to copy, stays valid after the load.
class AsyncLoad {
 public:
  AsyncLoad() = default;
  explicit AsyncLoad(std::shared_ptr<AsyncLoadState> s) : state_(std::move(s)) {}
  float progress() const {
    if (!state_) return 0.f;
    return state_->holdProgress ? state_->heldProgress : state_->progress.load();
  }
  bool isDone() const { return state_ && state_->done; }
  void setAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
  }
  bool valid() const { return static_cast<bool>(state_); }

 private:
  std::shared_ptr<AsyncLoadState> state_;
};

namespace SceneManager {
void loadScene(int buildIndex);
void loadScene(std::string_view name);
AsyncLoad loadSceneAsync(int buildIndex);
AsyncLoad loadSceneAsync(std::string_view name);
int activeSceneIndex();
std::string activeSceneName();
int sceneCount();
}  // namespace SceneManager

}  // namespace engine
