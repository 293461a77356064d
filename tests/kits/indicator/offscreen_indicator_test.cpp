/*
 * Checks where an indicator goes for a point in the world, first through placeIndicator alone and
 * then through the service that keeps the registered targets. The service works out its list while
 * a frame runs, so a test registers targets, runs the frame and reads indicators. Moving a target
 * or the camera afterwards shows only in the next frame, whereas count and isRegistered answer at
 * once. Positions are pixels from the top left, and angles are degrees from the right, positive
 * upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/visual/camera.h"
#include "kits/indicator/offscreen_indicator_service.h"
#include "kits/indicator/screen_edge.h"

using namespace engine;
using namespace kits;

namespace {

TEST(ScreenEdge, PlacesPointsOnTheInsetEdgeTowardsThemOrOnScreen) {
  const ViewCamera cam;  // at the origin looking along +z, 1920x1080, 60 degrees
  const float m = 40.f;
  struct Case {
    const char* what;
    Vec3 point;
    bool onScreen;
    Vec2 position;
    float angle;
  };
  // A point straight behind has no sideways direction to show, so it goes to the middle of the
  // bottom edge. A little to the right is enough to send one behind to the right edge.
  for (const Case& c : {
           Case{"ahead", {0, 0, 10}, true, {960, 540}, 0.f},
           Case{"right", {10, 0, 1}, false, {1920 - m, 540}, 0.f},
           Case{"left", {-10, 0, 1}, false, {m, 540}, 180.f},
           Case{"above", {0, 10, 1}, false, {960, m}, 90.f},
           Case{"below", {0, -10, 1}, false, {960, 1080 - m}, -90.f},
           Case{"straight behind", {0, 0, -10}, false, {960, 1080 - m}, -90.f},
           Case{"behind to the right", {3, 0, -10}, false, {1920 - m, 540}, 0.f},
       }) {
    const IndicatorPlacement p = placeIndicator(cam, c.point, m);
    EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
    EXPECT_NEAR(p.position.x, c.position.x, 0.01f) << c.what;
    EXPECT_NEAR(p.position.y, c.position.y, 0.01f) << c.what;
    // The angle is compared only off screen, where the indicator has a direction to point in.
    if (!c.onScreen) {
      EXPECT_NEAR(p.angle, c.angle, 0.01f) << c.what;
    }
  }
  // Up and to the right at 45 degrees on screen stays on that diagonal until it meets an edge.
  const IndicatorPlacement corner = placeIndicator(cam, {1, 1, 1}, m);
  EXPECT_FALSE(corner.onScreen);
  EXPECT_NEAR(corner.angle, 45.f, 0.01f);
  EXPECT_NEAR(corner.position.y, m, 0.01f);
  EXPECT_NEAR(corner.position.x, 960 + 500, 0.01f);
}

// Builds an engine with a 2:1 screen, a camera object at the origin looking along +z, and the
// service. The camera object has no Camera component at first, so a test that needs another lens
// adds one.
struct IndicatorTest : ::testing::Test {
  Engine e;
  OffscreenIndicatorService* service = nullptr;
  GameObject cam;
  IndicatorTest() {
    // The engine has to be current before createObject, which is not told which engine to use.
    e.makeCurrent();
    e.addSystem<InputSystem>().setScreenSize(1000, 500);
    cam = createObject("Camera");
    service = createObject("Indicators").addComponent<OffscreenIndicatorService>();
    service->camera = cam;
  }
  GameObject targetAt(Vec3 p) {
    GameObject o = createObject("Target");
    o.setPosition(p);
    return o;
  }
};

TEST_F(IndicatorTest, FollowsTheCameraTurnAndDropsDestroyedTargets) {
  GameObject east = targetAt({10, 0, 0});
  GameObject north = targetAt({0, 0, 10});
  service->registerTarget(east, 1);
  service->registerTarget(north, 2);
  service->registerTarget(east, 3);  // again: new style, same entry
  EXPECT_EQ(service->count(), 2);
  EXPECT_TRUE(service->isRegistered(east));

  e.runFrame();
  auto list = service->indicators();
  ASSERT_EQ(list.size(), 2u);
  // East is still first in the list: registering it again changed the style and kept its place.
  EXPECT_TRUE(list[0].target == east);
  EXPECT_EQ(list[0].style, 3);
  EXPECT_FALSE(list[0].onScreen);
  // East is square to the view, so it sits on the right inset edge at angle 0, while north is dead
  // ahead in the middle of the 1000 by 500 screen.
  EXPECT_NEAR(list[0].position.x, 1000 - service->margin, 0.01f);
  EXPECT_NEAR(list[0].angle, 0.f, 0.01f);
  EXPECT_TRUE(list[1].onScreen);
  EXPECT_NEAR(list[1].position.x, 500, 0.01f);
  EXPECT_NEAR(list[1].position.y, 250, 0.01f);

  // Turned to face east, north is now on the left: as the frame left them, whatever moves after.
  cam.setEulerAngles({0, 90, 0});
  e.runFrame();
  // Both changes come after the frame, so the list read next must still show the camera facing
  // east and north on its left.
  cam.setEulerAngles({0, 0, 0});
  north.setPosition({10, 0, 0});
  list = service->indicators();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].onScreen);
  EXPECT_FALSE(list[1].onScreen);
  EXPECT_NEAR(list[1].position.x, service->margin, 0.01f);
  // 180 and -180 degrees both point left, so the sign is left open.
  EXPECT_NEAR(std::abs(list[1].angle), 180.f, 0.01f);

  destroy(east);
  // A destroyed target drops out of the count at once, with no frame in between.
  EXPECT_EQ(service->count(), 1);
  EXPECT_FALSE(service->isRegistered(east));
  e.runFrame();
  ASSERT_EQ(service->indicators().size(), 1u);
  EXPECT_TRUE(service->indicators()[0].target == north);

  // An inactive target loses its indicator but keeps its registration until removeTarget.
  north.setActive(false);
  e.runFrame();
  EXPECT_TRUE(service->indicators().empty());
  EXPECT_EQ(service->count(), 1);
  service->removeTarget(north);
  EXPECT_EQ(service->count(), 0);
}

}  // namespace

namespace {

TEST_F(IndicatorTest, TheGameChoosesWhoGetsOneAndTheCameraLensSetsTheView) {
  // 40 degrees off the axis of a 2:1 screen: in view at 60 degrees of view (49 each side), out of
  // it when zoomed to 40 (36 each side).
  GameObject aside =
      targetAt({10.f * std::sin(glm::radians(40.f)), 0.f, 10.f * std::cos(glm::radians(40.f))});
  // Directly behind the camera, so it would count as off screen if the filter let it through.
  GameObject ignored = targetAt({0, 0, -10});
  service->registerTarget(aside);
  service->registerTarget(ignored);
  // The filter is asked about each target. Left unset, as in the test above, it turns nobody down.
  service->shows = [&](GameObject t) { return t == aside; };
  e.runFrame();
  ASSERT_EQ(service->indicators().size(), 1u);
  EXPECT_TRUE(service->indicators()[0].onScreen);
  EXPECT_EQ(service->offscreenCount(), 0);
  // Half the view across is atan(2 x tan 30) = 49 degrees before and atan(2 x tan 20) = 36 after,
  // and the target at 40 falls between them.
  cam.addComponent<Camera>()->fieldOfView = 40.f;
  e.runFrame();
  ASSERT_EQ(service->indicators().size(), 1u);
  EXPECT_FALSE(service->indicators()[0].onScreen) << "the zoomed lens leaves it out of view";
  EXPECT_EQ(service->offscreenCount(), 1);
  EXPECT_TRUE(service->isRegistered(ignored)) << "turned down, still registered";
}

}  // namespace
