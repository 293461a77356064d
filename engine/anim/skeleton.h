// A small joint hierarchy for a jointed model. Each joint sits at a rest offset (units) from its
// parent, in the parent's space, with no rest rotation; parents come before their children and the
// first joint is the root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Joint {
  std::string name;
  int parent = -1;  // index of an earlier joint; -1 for the root only
  Vec3 offset{0.f};
};

struct Skeleton {
  std::vector<Joint> joints;

  // Index of the joint, or -1.
  int find(std::string_view name) const {
    for (size_t i = 0; i < joints.size(); ++i)
      if (joints[i].name == name) return static_cast<int>(i);
    return -1;
  }
  int size() const { return static_cast<int>(joints.size()); }
};

}  // namespace engine
