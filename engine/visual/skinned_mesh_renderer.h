// Shows a SkinnedModel on its object, posed every frame (late update, scaled time) from an
// Animator's layer: the Animator on this object or its nearest ancestor unless one is given. The
// pose is computed in every run, windowed or not, so what it yields is the same everywhere.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/pose_evaluator.h"
#include "engine/core/component.h"
#include "engine/visual/skinned_model.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
  COMMANDO_CLASS(SkinnedMeshRenderer)
 public:
  std::shared_ptr<const SkinnedModel> model;
  Ref<Animator> animator;  // empty: found on this object or above it at start
  int layer = 0;
  bool castShadows = true;

  // Per joint, rest-to-posed transforms in the object's space: a skinned vertex is
  // skin()[j] * its rest position. Empty until the first late update.
  const std::vector<Mat4>& skin() const { return skin_; }
  // Per joint, its posed placement in the object's space.
  const std::vector<Mat4>& joints() const { return joints_; }
  const SkeletonPose& pose() const { return pose_; }
  double stridePhase() const { return evaluator_.stridePhase(); }

  void start() override;
  void lateUpdate() override;

 private:
  PoseEvaluator evaluator_;
  SkeletonPose pose_;
  std::vector<Mat4> skin_, joints_;
  Vec3 lastPosition_{0.f};
  bool placed_ = false;
};

}  // namespace engine
