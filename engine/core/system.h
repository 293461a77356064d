// An engine subsystem (physics, navigation, audio, input, UI, platform services) that takes part
// in the frame. Each hook runs at its place in the frame order; all default to nothing.
#pragma once

#include <memory>

namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void readInput() {}                // phase 2
  virtual void physicsStep(float /*dt*/) {}  // phase 3, after fixed update
  virtual void afterPhysicsStep() {}         // phase 3: contact events
  virtual void afterUpdate(float /*dt*/) {}  // phase 4, after every update
  virtual void lateUpdate() {}               // phase 6
  virtual void uiEvents() {}                 // phase 7, before the immediate GUI
  virtual void beginGui() {}                 // phase 7
  virtual void endGui() {}                   // phase 7
  virtual void draw() {}                     // phase 8
  virtual void endOfFrame() {}               // phase 9, after destroys and scene loads
  // Around a scene load: the old scene's objects are gone after beforeSceneUnload; the prepared
  // payload of the new scene arrives before its objects are built.
  virtual void beforeSceneUnload() {}
  virtual void sceneLoading(const std::shared_ptr<void>& /*prepared*/) {}
  // The application was paused (true) or resumed (false); see Engine::setApplicationPaused.
  virtual void applicationPause(bool /*paused*/) {}
};

}  // namespace engine
