// Runs the game binary in the window on a private Xvfb with a scenario, and reads back what it
// left: exit status, trace lines and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../window/xvfb_display.h"

namespace screentest {

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows from the top
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  bool empty() const { return rgb.empty(); }
};

// Reads a PNG; empty when it cannot.
Shot loadShot(const std::string& path);
// Mean luminance (0..255) of a rectangle of the shot.
double meanLuma(const Shot& s, int x, int y, int w, int h);
// Share of pixels that differ by more than `threshold` in any channel, inside the rectangle.
double changedShare(const Shot& a, const Shot& b, int x, int y, int w, int h, int threshold = 24);

struct GameRun {
  int status = -1;
  std::string dir;     // the run's folder: scenario, trace, prefs, screenshots
  std::string report;  // standard error
  std::vector<nlohmann::json> trace;
  std::string file(const std::string& name) const { return dir + "/" + name; }
};

// Writes `scenario` (where "{dir}" stands for the run's folder) and runs it with --window.
GameRun runInWindow(const std::string& name, const std::string& scenario);

// One private X server for the whole suite; tests skip when it cannot start.
class WindowGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

 private:
  static rendertest::XvfbDisplay* display_;
  static std::string why_;
};

}  // namespace screentest
