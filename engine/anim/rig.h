// What a jointed model can play: its skeleton and its clips, found by the motion names of an
// animator's states and blend trees. Built once by scene code and shared read-only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/skeleton.h"

namespace engine {

struct Rig {
  Skeleton skeleton;
  std::vector<AnimationClip> clips;
  // Played where the animator names no clip of this rig, and in place of a gait while the body
  // stands still.
  std::string restClip = "idle";

  const AnimationClip* find(std::string_view name) const {
    for (const AnimationClip& c : clips)
      if (c.name == name) return &c;
    return nullptr;
  }
};

}  // namespace engine
