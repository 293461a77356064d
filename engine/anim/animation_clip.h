// A joint animation as data: key rotations per joint and key offsets of the root over the clip's
// length (seconds). Joints without a track keep their rest rotation. Keys must be in time order,
// from 0 to the length; a looping clip wraps from its last key to its first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RotationKey {
  float time = 0.f;  // seconds
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct OffsetKey {
  float time = 0.f;  // seconds
  Vec3 offset{0.f};  // added to the root's rest offset, in the model's space
};

struct JointTrack {
  int joint = 0;
  std::vector<RotationKey> keys;
};

enum class KeyEasing {
  Linear,  // densely keyed motion such as a gait cycle
  Smooth,  // few keys: eases in and out of every key
};

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds, > 0
  bool looping = false;
  KeyEasing easing = KeyEasing::Linear;
  // For a gait: the distance the body covers in one cycle (units), with the feet planted on the
  // ground; 0 for a motion in place. The pose evaluator times a gait by distance, not by clock.
  float stride = 0.f;
  std::vector<JointTrack> tracks;
  std::vector<OffsetKey> rootOffset;

  float groundSpeed() const { return stride / length; }  // units per second at speed 1
};

}  // namespace engine
