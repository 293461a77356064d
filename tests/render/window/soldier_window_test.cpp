// A soldier from the game's template walking its patrol in the window, seen from a camera that
// walks beside it: what changes on screen is its walk cycle, not where it is.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/skinned_mesh_renderer.h"
#include "game/enemies/terrorist_ai.h"
#include "game/figures/soldier_clips.h"
#include "game/gamestate/game_manager.h"
#include "game/scenes/soldier_template.h"
#include "window_fixture.h"

namespace rendertest {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Vec4 kSky{0.1f, 0.1f, 0.12f, 1.f};

bool isSky(const uint8_t* p) {
  return p[0] == 26 && p[1] == 26 && p[2] == 31;
}

// Pixels that are not background, and pixels that differ between two frames.
long covered(const render::Pixels& px) {
  long n = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      n += isSky(px.at(x, y)) ? 0 : 1;
  return n;
}
long changed(const render::Pixels& a, const render::Pixels& b) {
  long n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const uint8_t *p = a.at(x, y), *q = b.at(x, y);
      n += (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) > 24 ? 1 : 0;
    }
  return n;
}

class SoldierWindowTest : public WindowTest {
 protected:
  // A patrolling soldier heading along +z, a camera on its right looking at it, and no ground:
  // everything on screen that is not sky is the soldier.
  game::TerroristAI* walker() {
    e_.loadSceneNow(e_.addScene({"SoldierWalk", {}, [](const std::shared_ptr<void>&) {}}));
    engine::NavGeometry g;
    g.vertices = {{-40.f, 0.f, -40.f}, {40.f, 0.f, -40.f}, {40.f, 0.f, 40.f}, {-40.f, 0.f, 40.f}};
    g.indices = {0, 2, 1, 0, 3, 2};
    e_.requireSystem<engine::NavSystem>().setMesh(engine::NavMesh::bake(g, {}, ""));
    e_.createObject("GameManager").addComponent<game::GameManager>()->totalTarget = 100;
    GameObject sun = e_.createObject("Sun");
    sun.setEulerAngles({50.f, -30.f, 0.f});
    sun.addComponent<engine::Light>();
    GameObject route = e_.createObject("Route");
    e_.createObject("Point0", route).setPosition({0.f, 0.f, -30.f});
    e_.createObject("Point1", route).setPosition({0.f, 0.f, 35.f});
    GameObject soldier =
        e_.instantiate(game::kSoldierTemplate, {0.f, 0.f, -30.f}, engine::identityQuat());
    auto* ai = &soldier.requireComponent<game::TerroristAI>();
    ai->_StartBehave = game::TerroristAI::WALKER;
    ai->wayPoints = route;
    ai->StayTime = 0.05f;
    GameObject cam = e_.createObject("Camera", soldier);
    cam.setTag("MainCamera");
    cam.setLocalPosition({3.2f, 1.f, 0.f});
    cam.setLocalEulerAngles({0.f, -90.f, 0.f});
    cam.addComponent<engine::Camera>()->background = kSky;
    return ai;
  }
};

TEST_F(SoldierWindowTest, WalkCycleMovesTheLimbsAndComesRoundAgain) {
  game::TerroristAI* ai = walker();
  frames(150);  // under way, the blend fully on "walk"
  ASSERT_NEAR(ai->StateID, 1.f, 0.05f);
  auto* body = ai->model.getComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_GT(body->stridePhase(), 1.0) << "the gait never ran";

  // A quarter of a cycle on, the legs that were apart pass each other; a whole cycle brings them
  // back where they were.
  const int cycle = static_cast<int>(game::kWalkCycle * 60.f + 0.5f);
  const render::Pixels a = frames(1);
  const render::Pixels b = frames(cycle / 4);
  const render::Pixels c = frames(cycle - cycle / 4);
  render::writePng(shotPath("soldier_walk_a"), a);
  render::writePng(shotPath("soldier_walk_b"), b);
  const long body_a = covered(a);
  EXPECT_GT(body_a, 4000) << "the soldier is not on screen";
  const long quarter = changed(a, b), round = changed(a, c);
  EXPECT_GT(quarter, body_a / 10) << "its limbs did not move";
  EXPECT_LT(round, quarter / 3) << "one cycle later it does not look the same";
}

}  // namespace
}  // namespace rendertest
