// The build list of scenes and their loading: an immediate load replaces the current scene at
// the end of the frame; a background load prepares off the game thread and activates at the end
// of a later frame. Engine-internal; game code uses SceneManager.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_manager.h"

namespace engine {

struct EngineCore;

class SceneLoader {
 public:
  int add(SceneDef def);
  void setBuilder(int index, SceneDef def);
  int indexOf(std::string_view name) const;
  int count() const { return static_cast<int>(defs_.size()); }
  const SceneDef* def(int index) const;
  int activeIndex() const { return active_; }
  std::string activeName() const;
  bool loadPending() const { return pending_ >= 0 || !async_.empty(); }

  void requestLoad(int index);
  AsyncLoad requestLoadAsync(EngineCore& core, int index);
  // Phase 9: activates the loads that are due.
  void processLoads(EngineCore& core);
  void loadNow(EngineCore& core, int index);

 private:
  void replaceScene(EngineCore& core, int index, const std::shared_ptr<void>& prepared);

  std::vector<SceneDef> defs_;
  int active_ = -1;
  int pending_ = -1;
  std::vector<std::shared_ptr<AsyncLoadState>> async_;
};

}  // namespace engine
