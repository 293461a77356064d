// Every flow that asks for adverts (loading screens, level start, pause, the result panels) goes
// on whatever a network does: for each fault mode, each network in turn misbehaves while every
// other one has nothing, so it is the one the waterfall reaches.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ads_fixture.h"
#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/scenario_steps.h"

namespace adstest {

namespace {

// Loading screen, level start, the failed panel, a replay, pause and resume, the completed panel
// and back to the menu. Each advert that shows is waited out before the next click; the game
// stands still under it, so the limits allow for its length.
constexpr const char* kFlow = R"(
prefs int TotalLevels 1
prefs int SelectedLevel 0
load "Loading 1"
until scene 4 within 14
frames 2
until advert none within 8
click "Canvas/ObjectivePanel/CloseBtn"
call @FPSPlayer ApplyDamage 100
until active "Canvas/FailedPanel/ReplayBtn" within 12
until advert none within 8
click "Canvas/FailedPanel/ReplayBtn"
until trace scene index=4 count == 2 within 2
frames 2
click "Canvas/ObjectivePanel/CloseBtn"
click "Canvas/HUD/PauseBtn"
until advert none within 8
click "Canvas/PausePanel/ResumeBtn"
expect timescale == 1
call @GameManager updateTerroristKills
call @GameManager updateTerroristKills
call @GameManager updateTerroristKills
until active "Canvas/CompletePanel/ContinueBtn" within 16
until advert none within 8
click "Canvas/CompletePanel/ContinueBtn"
until scene 2 within 2
)";

class FaultFlows : public AdsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FaultFlows, EveryFlowGoesOnWhateverTheNetworkDoes) {
  const std::string mode = GetParam();
  for (const std::string& network : kits::simulatedNetworkNames()) {
    SCOPED_TRACE(network + " " + mode);
    Engine run;
    run.makeCurrent();
    game::resetGameStatics();
    game::installGame(run, game::GameSetup{});
    engine::ScenarioRunner runner(run);
    game::addGameScenarioSteps(runner);
    std::string text;
    for (const std::string& other : kits::simulatedNetworkNames())
      text += "ads " + other + " " + (other == network ? mode : std::string("nofill")) + "\n";
    text += kFlow;
    run.loadSceneNow(0);
    std::ostringstream report;
    EXPECT_TRUE(runner.runText(text, network + "-" + mode, report)) << report.str();
    if (mode == "fault") {
      bool caught = false;
      for (const engine::TraceEvent& ev : run.trace().events())
        caught =
            caught || (ev.kind == "log" && ev.text("text").find(" failed: ") != std::string::npos);
      EXPECT_TRUE(caught || network == "rewardedVideo") << "no SDK error reached the game";
    }
    if (mode == "fill" && network != "rewardedVideo") {
      EXPECT_GE(run.trace().count("ad", {{"network", network}, {"action", "closed"}}), 1u)
          << "the network's adverts were never shown";
    }
  }
  e.makeCurrent();
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultFlows,
                         ::testing::Values("fill", "nofill", "silent", "twice", "fault",
                                           "showfail"));

}  // namespace

}  // namespace adstest
