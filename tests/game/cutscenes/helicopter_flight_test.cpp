/*
 * Flies a helicopter in a bare engine holding only the animation system. It must stay put until
 * the Animator's flyNow flag is set, then rise straight up and fly away while climbing. Its
 * position is sampled every second to keep the path within the ground.
 */
#include "game/cutscenes/helicopter_flight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "game/figures/commando_figures.h"

namespace game::test {
namespace {

TEST(HelicopterFlight, WaitsForFlyNowThenLiftsOffAndFliesATurnAway) {
  engine::Engine e;
  e.addSystem<engine::AnimationSystem>();
  engine::GameObject heli = e.createObject("Helicopter");
  heli.setPosition({300.f, 0.f, 258.f});
  heli.setEulerAngles({0.f, 90.f, 0.f});
  auto* anim = heli.addComponent<engine::Animator>();
  anim->setController(posedController("idle", {"flyNow"}));
  auto* flight = heli.addComponent<HelicopterFlight>();
  auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
      e.runFrame(1.0 / 60.0);
  };
  seconds(2.0);
  EXPECT_FALSE(flight->flying());
  EXPECT_EQ(heli.position(), engine::Vec3(300.f, 0.f, 258.f));

  anim->setBool("flyNow", true);
  seconds(2.0);  // lifting off: straight up
  EXPECT_TRUE(flight->flying());
  EXPECT_NEAR(heli.position().x, 300.f, 1e-3f);
  EXPECT_GT(heli.position().y, 5.f);

  // The whole flight stays over the cutscene's ground (its near edges: x 350, z 280).
  float farthest = 0.f;
  // Covers seconds 2 to 24 after take-off. The limits 345 and 275 keep 5 units clear of the edges
  // at 350 and 280.
  for (int s = 0; s < 22; ++s) {
    seconds(1.0);
    const engine::Vec3 p = heli.position();
    EXPECT_LT(p.x, 345.f) << s;
    EXPECT_LT(p.z, 275.f) << s;
    // Height is left out, so climbing on the spot can't pass for flying off.
    farthest = std::max(farthest, engine::length(engine::Vec3(p.x - 300.f, 0.f, p.z - 258.f)));
  }
  EXPECT_GT(farthest, 40.f) << "it never flew off";
  EXPECT_GT(heli.position().y, 60.f);
}

}  // namespace
}  // namespace game::test
