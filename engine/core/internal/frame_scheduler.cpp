/*
 * Advances the engine by one frame: it updates the clocks, then calls systems and component hooks
 * phase by phase, each phase finishing for all systems before the next begins. A pause stops game
 * time, the game phases, GUI hooks and scene loads, while input, UI and drawing go on.
 */
#include "engine/core/internal/frame_scheduler.h"

#include <algorithm>

#include "engine/core/internal/engine_core.h"

namespace engine {

void FrameScheduler::runGame(EngineCore& core) {
  TimeState& time = core.time;
  auto& systems = core.systems;
  // 3. physics steps
  time.fixedAccumulator += time.deltaTime;
  const double fixed = time.fixedDeltaTime;
  bool first = true;
  // Runs as many whole steps as fit and carries the rest over: 0.05 s at a step of 0.02 gives two
  // steps and leaves 0.01. The 1e-9 admits a step that rounding left a hair short.
  while (time.timeScale > 0.f && time.fixedAccumulator + 1e-9 >= fixed) {
    if (first) starts.run(core.objects, hooks);
    first = false;
    time.fixedAccumulator -= fixed;
    time.fixedTime += fixed;
    time.inFixedStep = true;
    hooks.runFixedUpdate();
    for (auto& s : systems)
      s->physicsStep(time.fixedDeltaTime);
    for (auto& s : systems)
      s->afterPhysicsStep();
    time.inFixedStep = false;
  }
  // 4. start, update
  starts.run(core.objects, hooks);
  hooks.runUpdate();
  for (auto& s : systems)
    s->afterUpdate(static_cast<float>(time.deltaTime));
  // 5. delayed calls and routines
  core.timers.run(core);
  // 6. late update
  hooks.runLateUpdate();
  for (auto& s : systems)
    s->lateUpdate();
}

void FrameScheduler::runFrame(EngineCore& core, double realDelta) {
  TimeState& time = core.time;
  auto& systems = core.systems;
  inFrame_ = true;
  // Read once, so a pause requested during the frame takes effect in the next.
  const bool paused = !core.pauseReasons.empty();
  // 1. time
  time.wallDeltaTime = realDelta;
  time.wallTime += realDelta;
  ++time.frameCount;
  if (paused) {
    time.unscaledDeltaTime = 0;
    time.deltaTime = 0;
  } else {
    time.unscaledDeltaTime = realDelta;
    time.unscaledTime += realDelta;
    time.realtimeSinceStartup += realDelta;
    // The cap also bounds the physics steps that one long frame can add.
    time.deltaTime = std::min<double>(realDelta, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
  }
  // 2. input
  for (auto& s : systems)
    s->readInput();
  if (!paused) runGame(core);
  // 7. UI events and the immediate GUI
  for (auto& s : systems)
    s->uiEvents();
  for (auto& s : systems)
    s->beginGui();
  if (!paused) hooks.runGui();
  for (auto& s : systems)
    s->endGui();
  // 8. drawing
  for (auto& s : systems)
    s->draw();
  // 9. destroys, then scene loads
  core.lifecycle.flushDestroys();
  if (!paused) core.scenes.processLoads(core);
  for (auto& s : systems)
    s->endOfFrame();
  inFrame_ = false;
}

}  // namespace engine
