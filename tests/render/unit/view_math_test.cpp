#include "render/view_math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using engine::Vec4;

Vec3 toNdc(const render::ViewParams& v, Vec3 world) {
  Vec4 clip = render::projectionMatrix(v, 16.f / 9.f) * render::viewMatrix(v) * Vec4(world, 1.f);
  return Vec3(clip) / clip.w;
}

TEST(ViewMath, LeftHandedCameraShowsRightAsRightAndUpAsUp) {
  render::ViewParams v;
  v.position = {0.f, 0.f, 0.f};
  v.rotation = engine::identityQuat();  // looking along +z
  const Vec3 right = toNdc(v, {1.f, 0.f, 5.f});
  const Vec3 up = toNdc(v, {0.f, 1.f, 5.f});
  EXPECT_GT(right.x, 0.f);
  EXPECT_NEAR(right.y, 0.f, 1e-5f);
  EXPECT_GT(up.y, 0.f);
  // Nearer points get smaller depth, and both lie inside the depth range.
  const Vec3 near = toNdc(v, {0.f, 0.f, 1.f}), far = toNdc(v, {0.f, 0.f, 100.f});
  EXPECT_LT(near.z, far.z);
  EXPECT_GT(near.z, -1.f);
  EXPECT_LT(far.z, 1.f);
  // Behind the camera is outside the clip volume.
  Vec4 behind =
      render::projectionMatrix(v, 1.f) * render::viewMatrix(v) * Vec4(0.f, 0.f, -5.f, 1.f);
  EXPECT_LT(behind.w, 0.f);
}

TEST(ViewMath, TurnedCameraFollowsItsPlacement) {
  // Turned 90 degrees about y the camera looks along +x, and +z lies to its left.
  render::ViewParams v;
  v.position = {10.f, 0.f, 0.f};
  v.rotation = engine::eulerToQuat({0.f, 90.f, 0.f});
  const Vec3 ahead = toNdc(v, {20.f, 0.f, 0.f});
  EXPECT_NEAR(ahead.x, 0.f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.f, 1e-5f);
  EXPECT_LT(toNdc(v, {20.f, 0.f, 2.f}).x, 0.f);
  // The field of view sets the edge: a point at the half angle above lands on the top edge.
  v.fieldOfView = 90.f;
  EXPECT_NEAR(toNdc(v, {15.f, 5.f, 0.f}).y, 1.f, 1e-4f);
}

TEST(ViewMath, DefaultViewLooksAtTheOrigin) {
  const Vec3 origin = toNdc(render::defaultView(), Vec3(0.f));
  EXPECT_NEAR(origin.x, 0.f, 1e-4f);
  EXPECT_NEAR(origin.y, 0.f, 1e-4f);
}

}  // namespace
