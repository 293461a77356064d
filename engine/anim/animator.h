// Plays an animation state machine on a scene object. Scene code hands it a shared, read-only
// AnimatorDefinition with setController; the AnimationSystem advances every enabled Animator once
// a frame right after all update() calls, on scaled time. So a behaviour that sets a trigger in
// update() sees the resulting state in its next update(), whatever the component order, and
// nothing moves at time scale 0. Without a controller every query returns a neutral value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animator_definition.h"
#include "engine/anim/animator_runtime.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
  COMMANDO_CLASS(Animator)
 public:
  // Restarts the machine: parameters take their defaults, every layer its default state.
  void setController(std::shared_ptr<const AnimatorDefinition> definition);
  const std::shared_ptr<const AnimatorDefinition>& controller() const { return definition_; }

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  // Also reads a trigger: true while it waits to be consumed.
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Jumps straight to the state at the given normalised time; false for an unknown state/layer.
  bool play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
  // Empty without a controller or for a bad layer. Valid while the controller lives.
  std::string_view currentStateName(int layer = 0) const;
  // elapsed * speed / length of the current state; grows past 1 (2.5 = halfway through loop 3).
  float normalizedTime(int layer = 0) const;
  bool isInState(std::string_view stateName, int layer = 0) const;
  // True while the state left last still fades out under the current one.
  bool isInTransition(int layer = 0) const;

  // Playback rate on top of each state's own speed (1 = as authored, 0 = hold).
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  // Null without a controller; for blend weights and other read-only detail.
  const AnimatorRuntime* runtime() const { return runtime_ ? &*runtime_ : nullptr; }

  // Advances by dt scaled seconds; the AnimationSystem calls this.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  // The runtime for a call, or null after logging once that there is no controller.
  AnimatorRuntime* live(const char* use);
  const AnimatorRuntime* live(const char* use) const;
  void report(std::string_view message) const;

  std::shared_ptr<const AnimatorDefinition> definition_;
  std::optional<AnimatorRuntime> runtime_;
  float speed_ = 1.f;
};

}  // namespace engine
