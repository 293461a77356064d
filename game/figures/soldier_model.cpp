/*
 * Builds a skinned humanoid from boxes, spheres, cylinders and capsules, each tied to one joint of
 * the soldier's skeleton. The two public functions share one builder and differ only in the
 * palette they pass. Each model is built on the first call and kept for the rest of the run, so
 * later calls hand out the same read-only instance.
 */
#include "game/figures/soldier_model.h"

#include "game/figures/body_pose.h"
#include "game/figures/soldier_clips.h"

namespace game {

namespace {

using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

// Filled by position with seven values of one type, so reordering the fields would recolour the
// models without a compile error.
struct Palette {
  Vec4 cloth, vest, trousers, helmet, skin, boots, rifle;
};

std::shared_ptr<const engine::SkinnedModel> build(const Palette& c) {
  auto m = std::make_shared<engine::SkinnedModel>();
  m->rig.skeleton = soldierSkeleton();
  m->rig.clips = soldierClips();
  // Must match the name of one of the clips from soldierClips().
  m->rig.restClip = "idle";
  // Adds one shape, with its centre and rotation given relative to the joint. parentBlend is set
  // on trunk and limb parts that meet their parent at a bend; head, hands, boots and rifle keep 0
  // and stay rigid.
  auto part = [&](MeshShape shape, int joint, Vec3 size, Vec3 center, Vec4 color,
                  float parentBlend = 0.f, Vec3 euler = Vec3(0.f)) {
    engine::SkinPart p;
    p.shape = shape;
    p.joint = joint;
    p.size = size;
    p.center = center;
    p.color = color;
    p.parentBlend = parentBlend;
    p.rotation = engine::eulerToQuat(euler);
    m->parts.push_back(p);
  };
  part(MeshShape::Box, kHips, {0.34f, 0.2f, 0.22f}, {0.f, 0.f, 0.f}, c.trousers);
  part(MeshShape::Box, kSpine, {0.31f, 0.24f, 0.2f}, {0.f, 0.1f, 0.f}, c.cloth, 0.1f);
  part(MeshShape::Box, kChest, {0.4f, 0.3f, 0.27f}, {0.f, 0.09f, 0.01f}, c.vest, 0.08f);
  part(MeshShape::Box, kChest, {0.26f, 0.16f, 0.05f}, {0.f, 0.07f, 0.15f}, c.boots);  // pouches
  part(MeshShape::Cylinder, kHead, {0.1f, 0.1f, 0.1f}, {0.f, 0.03f, 0.f}, c.skin);
  part(MeshShape::Sphere, kHead, {0.21f, 0.25f, 0.23f}, {0.f, 0.14f, 0.01f}, c.skin);
  part(MeshShape::Sphere, kHead, {0.27f, 0.17f, 0.29f}, {0.f, 0.21f, -0.01f}, c.helmet);
  part(MeshShape::Box, kHead, {0.16f, 0.03f, 0.02f}, {0.f, 0.16f, 0.115f}, c.boots);  // eyes
  // Both sides use the same shapes and offsets, since the joints themselves are placed left and
  // right. The +1 and +2 steps rely on each limb's joints being numbered in a row from the upper
  // one outwards.
  for (int side : {0, 1}) {
    const int upper = side == 0 ? kUpperArmL : kUpperArmR;
    const int thigh = side == 0 ? kThighL : kThighR;
    // Limb shapes are centred below their joint, because in the unrotated pose a limb hangs along
    // -y.
    part(MeshShape::Capsule, upper, {0.11f, 0.33f, 0.11f}, {0.f, -0.14f, 0.f}, c.cloth, 0.06f);
    part(MeshShape::Capsule, upper + 1, {0.095f, 0.3f, 0.095f}, {0.f, -0.13f, 0.f}, c.cloth, 0.07f);
    part(MeshShape::Box, upper + 2, {0.07f, 0.1f, 0.09f}, {0.f, -0.04f, 0.f}, c.skin);
    part(MeshShape::Capsule, thigh, {0.165f, 0.47f, 0.165f}, {0.f, -0.2f, 0.f}, c.trousers, 0.08f);
    part(MeshShape::Capsule, thigh + 1, {0.13f, 0.44f, 0.13f}, {0.f, -0.19f, 0.f}, c.trousers,
         0.07f);
    part(MeshShape::Box, thigh + 2, {0.12f, 0.09f, 0.27f}, {0.f, -0.035f, 0.05f}, c.boots);
  }
  // The rifle, gripped by the right hand, barrel along +z.
  part(MeshShape::Box, kHandR, {0.055f, 0.1f, 0.5f}, {0.f, 0.05f, 0.f}, c.rifle);
  // The barrel starts at z = 0.4 - 0.16 = 0.24, just inside the rifle body that ends at 0.25, so
  // no gap shows.
  part(MeshShape::Box, kHandR, {0.03f, 0.03f, 0.32f}, {0.f, 0.06f, 0.4f}, c.rifle);
  part(MeshShape::Box, kHandR, {0.04f, 0.15f, 0.06f}, {0.f, -0.04f, 0.13f}, c.rifle, 0.f,
       {-15.f, 0.f, 0.f});
  part(MeshShape::Box, kHandR, {0.05f, 0.12f, 0.05f}, {0.f, 0.f, -0.03f}, c.rifle);
  return m;
}

}  // namespace

std::shared_ptr<const engine::SkinnedModel> soldierModel() {
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const auto model = build({{0.42f, 0.38f, 0.26f, 1.f},
                                   {0.3f, 0.29f, 0.2f, 1.f},
                                   {0.36f, 0.33f, 0.24f, 1.f},
                                   {0.33f, 0.33f, 0.22f, 1.f},
                                   {0.78f, 0.6f, 0.46f, 1.f},
                                   {0.12f, 0.1f, 0.08f, 1.f},
                                   {0.08f, 0.08f, 0.09f, 1.f}});
  return model;
}

std::shared_ptr<const engine::SkinnedModel> commandoModel() {
  static const auto model = build({{0.22f, 0.3f, 0.2f, 1.f},
                                   {0.16f, 0.2f, 0.14f, 1.f},
                                   {0.2f, 0.27f, 0.18f, 1.f},
                                   {0.18f, 0.24f, 0.16f, 1.f},
                                   {0.7f, 0.54f, 0.42f, 1.f},
                                   {0.08f, 0.08f, 0.07f, 1.f},
                                   {0.08f, 0.08f, 0.09f, 1.f}});
  return model;
}

}  // namespace game
