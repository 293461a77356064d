// The frame in its nine phases (time, input, physics steps, start and update, timers, late
// update, UI and GUI, drawing, destroys and loads), with the hook lists and the start list it
// walks. Engine-internal.
#pragma once

#include "engine/core/internal/hook_lists.h"
#include "engine/core/internal/start_list.h"

namespace engine {

struct EngineCore;

class FrameScheduler {
 public:
  void runFrame(EngineCore& core, double realDeltaSeconds);
  bool inFrame() const { return inFrame_; }

  HookLists hooks;
  StartList starts;

 private:
  // Phases 3 to 6, which stand still while the application is paused.
  void runGame(EngineCore& core);

  bool inFrame_ = false;
};

}  // namespace engine
