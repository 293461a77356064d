// Scenarios in the real window: real time, the real renderer, screenshots, exit status.
#include <gtest/gtest.h>

#include "game_run.h"

namespace screentest {
namespace {

using WindowScenarioTest = WindowGameTest;

// The type is tested first because value() throws on anything but an object, and the trace may
// hold lines that did not parse.
std::vector<nlohmann::json> dumps(const GameRun& run) {
  std::vector<nlohmann::json> out;
  for (const auto& ev : run.trace)
    if (ev.is_object() && ev.value("kind", "") == "dump") out.push_back(ev);
  return out;
}

TEST_F(WindowScenarioTest, RunsInRealTimeAtMostAtTheRefreshRateAndWritesScreenshots) {
  const GameRun run = runInWindow("real_time",
                                  "load 2\n"
                                  "until scene 2 within 10\n"
                                  "dump @UIManager UIManager.currentMenu\n"
                                  "wait 2\n"
                                  "dump @UIManager UIManager.currentMenu\n"
                                  "screenshot {dir}/menu.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const auto d = dumps(run);
  // Stops here if a dump is missing, since both entries are indexed below.
  ASSERT_EQ(d.size(), 2u);
  // The dumps stand on either side of the two second wait, so their differences give the time and
  // the frames it took.
  const double seconds = d[1]["t"].get<double>() - d[0]["t"].get<double>();
  const long frames = d[1]["frame"].get<long>() - d[0]["frame"].get<long>();
  // A loaded machine may make frames slow, never the wait short or the frames fast.
  EXPECT_GE(seconds, 2.0);
  EXPECT_LT(seconds, 10.0);
  // Two frames of slack cover rounding at both ends: 2.0 seconds allow 120 + 2 = 122 frames.
  EXPECT_LE(frames, std::lround(seconds * 60.0) + 2) << "faster than 60 frames a second";
  EXPECT_GE(frames, 2);
  const Shot shot = loadShot(run.file("menu.png"));
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  EXPECT_GT(meanLuma(shot, 0, 0, shot.width, shot.height), 5.0) << "a black screenshot";
}

TEST_F(WindowScenarioTest, AFailedStepFailsTheRunWithTheHeadlessReport) {
  const GameRun run = runInWindow("failing", "load 2\nexpect scene 4\n");
  // Exactly 1 means the game ended by itself and reported failure; a run that did not exit
  // normally would give -1.
  EXPECT_EQ(run.status, 1);
  // The 2 after the file name is the line of the failing step in the scenario, since "load 2" is
  // the first line.
  EXPECT_NE(run.report.find("run.scn:2: step failed: expect scene 4"), std::string::npos)
      << run.report;
}

}  // namespace
}  // namespace screentest
