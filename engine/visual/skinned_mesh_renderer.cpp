#include "engine/visual/skinned_mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Faster than any body runs: a jump this big in a frame is a placement, not a step.
constexpr float kTeleportSpeed = 30.f;
}  // namespace

const ClassInfo& SkinnedMeshRenderer::staticClassInfo() {
  using S = SkinnedMeshRenderer;
  static const auto info = describeClass<S, Component>("SkinnedMeshRenderer", [](auto& c) {
    c.field("animator", &S::animator);
    c.field("layer", &S::layer);
    c.getter("stridePhase", [](const S& s) { return s.stridePhase(); });
  });
  return info;
}

void SkinnedMeshRenderer::start() {
  if (!animator) animator = gameObject().getComponentInParent<Animator>();
}

void SkinnedMeshRenderer::lateUpdate() {
  if (!model) return;
  const float dt = Time::deltaTime();
  const Vec3 here = gameObject().position();
  float speed = 0.f;
  if (placed_ && dt > 0.f) {
    const Vec3 moved = here - lastPosition_;
    speed = length(Vec3(moved.x, 0.f, moved.z)) / dt;
    if (speed > kTeleportSpeed) speed = 0.f;
  }
  lastPosition_ = here;
  placed_ = true;
  // A new model: the pose owed for the old one is worked out while its clips still live.
  if (posed_ && posed_ != model) evaluator_.pose();
  posed_ = model;
  const Animator* a = animator.get();
  evaluator_.advance(model->rig, a ? a->runtime() : nullptr, layer, dt, speed);
  matricesStale_ = true;
}

void SkinnedMeshRenderer::settle() const {
  if (!matricesStale_) return;
  matricesStale_ = false;
  poseMatrices(posed_->rig.skeleton, evaluator_.pose(), skin_, &joints_);
}

const std::vector<Mat4>& SkinnedMeshRenderer::skin() const {
  settle();
  return skin_;
}

const std::vector<Mat4>& SkinnedMeshRenderer::joints() const {
  settle();
  return joints_;
}

const SkeletonPose& SkinnedMeshRenderer::pose() const {
  return evaluator_.pose();
}

}  // namespace engine
