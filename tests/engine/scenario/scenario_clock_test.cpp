// Scenarios on a real clock (the window's pace) and the headless screenshot step.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scenario/scenario_runner.h"

using namespace engine;

namespace {

TEST(ScenarioClockTest, WaitsAndLimitsFollowTheClockNotTheFrameCount) {
  Engine e;
  e.addScene({"Empty", {}, [](const std::shared_ptr<void>&) {}});
  ScenarioRunner r(e);
  // Slow frames of 0.05 s: a frame counter would make `wait 1` last three seconds.
  double clock = 0;
  long frames = 0;
  r.setClock([&] { return clock; });
  r.setFrameFunction([&] {
    ++frames;
    clock += 0.05;
    e.runFrame(0.05);
  });
  std::ostringstream report;
  ASSERT_TRUE(r.runText("wait 1\n", "w.scn", report)) << report.str();
  EXPECT_EQ(frames, 20);
  frames = 0;
  EXPECT_FALSE(r.runText("until scene 7 within 0.5\n", "u.scn", report));
  EXPECT_EQ(frames, 10);
  EXPECT_NE(report.str().find("still after 0.5 s"), std::string::npos) << report.str();
}

TEST(ScenarioClockTest, HeadlessScreenshotIsOneLogLine) {
  Engine e;
  ScenarioRunner r(e);
  std::ostringstream report;
  ASSERT_TRUE(r.runText("screenshot /nonexistent/shot.png\n", "s.scn", report)) << report.str();
  EXPECT_EQ(e.trace().count("log"), 1u);
  EXPECT_FALSE(r.runText("screenshot\n", "s.scn", report));
}

}  // namespace
