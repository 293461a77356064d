// Shows a SkinnedModel on its object, posed every frame (late update, scaled time) from an
// Animator's layer: the Animator on this object or its nearest ancestor unless one is given. The
// pose advances in every run, windowed or not, so what it yields is the same everywhere; the
// joints' matrices are only worked out when something reads them (a headless run never does).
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
  // skin()[j] * its rest position. Empty until the first late update; valid until the next.
  const std::vector<Mat4>& skin() const;
  // Per joint, its posed placement in the object's space.
  const std::vector<Mat4>& joints() const;
  // Empty until the first late update.
  const SkeletonPose& pose() const;
  double stridePhase() const { return evaluator_.stridePhase(); }

  void start() override;
  void lateUpdate() override;

 private:
  // Works the last late update's pose and matrices out if nobody has read them yet.
  void settle() const;

  // Reading the pose fills these in: state-wise the getters stay const.
  mutable PoseEvaluator evaluator_;
  mutable std::vector<Mat4> skin_, joints_;
  mutable bool matricesStale_ = false;
  // The model the evaluator last posed; its clips must outlive the pose it has not worked out.
  std::shared_ptr<const SkinnedModel> posed_;
  Vec3 lastPosition_{0.f};
  bool placed_ = false;
};

}  // namespace engine
