// An animation state machine as plain data, built by scene code and shared (read-only) by every
// AnimatorRuntime that plays it. Names are matched exactly; times are in seconds unless said.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimParamKind { Float, Bool, Trigger };

struct AnimParameter {
  std::string name;
  AnimParamKind kind = AnimParamKind::Float;
  // Bools and triggers read a non-zero default as set.
  float defaultValue = 0.f;
};

enum class AnimConditionMode {
  If,        // bool or trigger is set
  IfNot,     // bool or trigger is clear
  Greater,   // float > threshold
  Less,      // float < threshold
  Equals,    // float used as an int: |value - threshold| < 1e-4
  NotEqual,  // the opposite of Equals
};

struct AnimCondition {
  std::string parameter;
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0.f;
};

struct AnimTransition {
  std::string destination;
  // All must hold; triggers among them are consumed when the transition is taken.
  std::vector<AnimCondition> conditions;
  // When set, the transition also waits for the source state's normalised time to reach exitTime
  // (in a looping state, a fraction below 1 is met again once per loop).
  bool hasExitTime = false;
  float exitTime = 1.f;
  // Seconds of cross-fade: the destination becomes the current state at once and its weight rises
  // linearly from 0 while the source keeps playing underneath; 0 cuts straight over.
  float duration = 0.f;
  // Any-state transitions only: may fire while already in `destination`.
  bool canTransitionToSelf = false;
};

// One motion of a 1-D blend tree and the parameter value at which it has full weight.
struct BlendMotion {
  std::string name;
  float threshold = 0.f;
};

// Blends motions by one float parameter; thresholds must be given in ascending order.
struct BlendTree1D {
  std::string parameter;
  std::vector<BlendMotion> motions;
};

struct AnimState {
  std::string name;
  float length = 1.f;  // seconds at speed 1; must be > 0
  bool looping = false;
  float speed = 1.f;
  bool hasBlendTree = false;
  BlendTree1D blendTree;
  std::vector<AnimTransition> transitions;  // leaving this state, checked in order
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  std::string defaultState;  // empty: the first state
  // Checked before the current state's own transitions, in order.
  std::vector<AnimTransition> anyStateTransitions;
};

struct AnimatorDefinition {
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;
};

}  // namespace engine
