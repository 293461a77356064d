// Plays an AnimatorDefinition for one object: parameter values, the current state of each layer
// and its normalised time (elapsed * speed / length; keeps growing past 1, also when looping, so
// 2.5 is halfway through the third loop). A transition makes its destination the current state at
// once, starting at normalised time 0; with a duration the source state keeps playing and fades out
// underneath it for that many seconds (only the weights see it). Runtime problems (unknown names,
// wrong parameter kinds, bad layers) go to the log callback once per distinct message and yield a
// neutral value.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animator_definition.h"

namespace engine {

class AnimatorRuntime {
 public:
  using LogFn = std::function<void(std::string_view message)>;

  explicit AnimatorRuntime(std::shared_ptr<const AnimatorDefinition> definition, LogFn logFn = {});

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  // Also reads a trigger: true while it waits to be consumed.
  bool getBool(std::string_view name) const;
  // Stays set until a transition that tests it is taken, or until resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Jumps straight to a state; false (and a log line) for an unknown state or layer.
  bool play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);

  // Advances every layer by dt seconds, then takes at most one transition per layer: any-state
  // transitions first, then the current state's, each list in order. Does nothing while disabled.
  void update(float dt);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Empty for a bad layer or a layer without states. Valid while the definition lives.
  std::string_view currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool isInState(int layer, std::string_view stateName) const;

  // The current state's blend-tree motions and their weights for the parameter's current value,
  // in the same order; both empty when the state has no blend tree.
  std::span<const BlendMotion> blendMotions(int layer = 0) const;
  std::vector<float> blendWeights(int layer = 0) const;

  // What a pose is made of on a layer: every motion playing, with its weight (the weights sum to
  // 1) and its state's normalised time. The current state's blend-tree motions or, without a tree,
  // the state itself; during a cross-fade also the fading state's share. Replaces `out`; the views
  // are valid while the definition lives.
  struct MotionSample {
    std::string_view motion;
    float weight = 0.f;
    double normalizedTime = 0.0;
  };
  void motionSamples(int layer, std::vector<MotionSample>& out) const;
  bool isInTransition(int layer = 0) const;
  // Counts jumps on a layer that no cross-fade smooths: play(), a cut transition, a transition
  // that cuts off a running cross-fade. A pose can blend over them itself.
  unsigned cutCount(int layer = 0) const;

  const AnimatorDefinition& definition() const { return *definition_; }

 private:
  struct Condition {
    int parameter = -1;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0.f;
  };
  struct Transition {
    const AnimTransition* source = nullptr;
    int destination = -1;  // -1: unresolvable, never taken
    std::vector<Condition> conditions;
  };
  struct Layer {
    int state = -1;
    double normalized = 0.0;
    int fadingState = -1;  // the source of a running cross-fade, or -1
    double fadingNormalized = 0.0;
    float fadeSeconds = 0.f;
    float fadeElapsed = 0.f;
    unsigned cuts = 0;
    std::vector<std::vector<Transition>> stateTransitions;  // per state
    std::vector<int> treeParameters;  // per state: its blend tree's parameter, or -1
    std::vector<Transition> anyState;
  };

  Transition resolve(const AnimLayer& layer, const AnimTransition& transition);
  int findParameter(std::string_view name) const;
  int findState(const AnimLayer& layer, std::string_view name) const;
  // Index of a parameter of `kind`, or -1 after logging why not.
  int parameterOf(std::string_view name, AnimParamKind kind, const char* use,
                  bool triggerAsBool = false) const;
  const Layer* layerAt(int layer) const;
  const AnimState* currentState(int layer) const;
  float stateLength(const AnimState& state) const;
  bool conditionsHold(const Transition& transition) const;
  bool exitTimeMet(const Transition& transition, const AnimState& from, double before,
                   double now) const;
  void take(Layer& layer, const Transition& transition);
  void appendMotions(int layer, int state, float weight, double normalized,
                     std::vector<MotionSample>& out) const;
  void log(std::string message) const;

  std::shared_ptr<const AnimatorDefinition> definition_;
  LogFn log_;
  mutable std::unordered_set<std::string> logged_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 or 1
  std::vector<Layer> layers_;
  bool enabled_ = true;
};

}  // namespace engine
