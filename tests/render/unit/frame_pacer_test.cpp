#include <gtest/gtest.h>

#include "render/frame_pacer.h"

namespace {

TEST(FramePacerTest, FramesStartOnePeriodApartAndALateFrameRestartsTheSchedule) {
  render::FramePacer pacer(50.0);  // 0.02 s a frame
  struct {
    double frameEnd, sleep;
  } steps[] = {
      {1.000, 0.000},  // the first frame has nothing to wait for
      {1.005, 0.015},  // fast frame: sleep to 1.02
      {1.030, 0.010},  // started at 1.02, ended early: sleep to 1.04
      {1.041, 0.019},  // started at 1.04: sleep to 1.06
      {1.200, 0.000},  // a stall: no burst of catch-up frames
      {1.205, 0.015},
  };
  for (const auto& s : steps)
    EXPECT_NEAR(pacer.delayAfter(s.frameEnd), s.sleep, 1e-9) << "frame ending at " << s.frameEnd;
}

TEST(FramePacerTest, RateIsTheDisplaysWithVsyncElseAtMostSixty) {
  EXPECT_DOUBLE_EQ(render::pacingRate(144, true), 144.0);
  EXPECT_DOUBLE_EQ(render::pacingRate(144, false), 60.0);
  EXPECT_DOUBLE_EQ(render::pacingRate(50, false), 50.0);
  EXPECT_DOUBLE_EQ(render::pacingRate(0, true), 60.0);
}

}  // namespace
