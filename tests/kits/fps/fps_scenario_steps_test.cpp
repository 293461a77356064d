/*
 * Runs damage-player lines as scenario text against a live player, once the kit's steps have been
 * added to the runner.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scenario/scenario_runner.h"
#include "kits/fps/fps_scenario_steps.h"
#include "tests/kits/fps/fps_fixture.h"

namespace kits::test {
namespace {

TEST_F(FpsKitTest, DamagePlayerStepReportsThroughTheKit) {
  spawnPlayer();
  std::vector<float> reports;
  fps->onHealthReported = [&](float hp) { reports.push_back(hp); };
  engine::ScenarioRunner r(engine);
  addFpsScenarioSteps(r);
  std::ostringstream out;
  ASSERT_TRUE(r.runText("damage-player 3.5\ndamage-player 10\n", "d.scn", out)) << out.str();
  // From 100 points, 3.5 leaves 96.5 and 10 more leaves 86.5, with one report per step.
  EXPECT_EQ(reports, (std::vector<float>{96.5f, 86.5f}));
  EXPECT_FALSE(r.runText("damage-player lots\n", "d.scn", out));
}

}  // namespace
}  // namespace kits::test
