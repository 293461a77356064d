/*
 * Starts the game as a separate process on a private X display, waits for it to end and gathers
 * what it wrote into one GameRun. Screenshots are loaded on request and compared by brightness or
 * by share of changed pixels. The suite set-up must come first, because the child process inherits
 * the display and driver settings from this one.
 */
#include "game_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <stb/stb_image.h>

namespace screentest {

Shot loadShot(const std::string& path) {
  Shot s;
  int channels = 0;
  // The last argument asks for three channels whatever the PNG holds, which is the layout Shot::at
  // counts on.
  unsigned char* data = stbi_load(path.c_str(), &s.width, &s.height, &channels, 3);
  // Returns a new Shot so that a failed load leaves no size behind.
  if (!data) return Shot{};
  s.rgb.assign(data, data + static_cast<size_t>(s.width) * s.height * 3);
  stbi_image_free(data);
  return s;
}

double meanLuma(const Shot& s, int x, int y, int w, int h) {
  double sum = 0;
  long n = 0;
  // The rectangle is cut at the right and bottom edges only, so x and y must not be negative.
  // Nothing left to measure gives 0.
  for (int j = y; j < y + h && j < s.height; ++j)
    for (int i = x; i < x + w && i < s.width; ++i) {
      const uint8_t* p = s.at(i, j);
      sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      ++n;
    }
  return n ? sum / static_cast<double>(n) : 0.0;
}

double changedShare(const Shot& a, const Shot& b, int x, int y, int w, int h, int threshold) {
  long changed = 0, n = 0;
  // Only the area present in both shots is compared. If either failed to load the share is 0,
  // which looks like "no change" to a caller.
  for (int j = y; j < y + h && j < a.height && j < b.height; ++j)
    for (int i = x; i < x + w && i < a.width && i < b.width; ++i) {
      const uint8_t *p = a.at(i, j), *q = b.at(i, j);
      bool differs = false;
      for (int c = 0; c < 3; ++c)
        differs = differs || std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) > threshold;
      changed += differs;
      ++n;
    }
  return n ? static_cast<double>(changed) / static_cast<double>(n) : 0.0;
}

rendertest::XvfbDisplay* WindowGameTest::display_ = nullptr;
std::string WindowGameTest::why_;

void WindowGameTest::SetUpTestSuite() {
  display_ = new rendertest::XvfbDisplay();
  // Keeps the reason start() gave and fills in a general one only when there is none.
  if (!display_->start(COMMANDO_XVFB, &why_) && why_.empty()) why_ = "no Xvfb";
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void WindowGameTest::TearDownTestSuite() {
  delete display_;
  display_ = nullptr;
}

void WindowGameTest::SetUp() {
  if (display_->display().empty()) GTEST_SKIP() << "Xvfb unusable: " << why_;
}

GameRun runInWindow(const std::string& name, const std::string& scenario) {
  GameRun run;
  run.dir = std::string(COMMANDO_SHOT_DIR) + "/" + name;
  // Clears the last run's folder, so an old screenshot or trace cannot pass for a new one.
  std::filesystem::remove_all(run.dir);
  std::filesystem::create_directories(run.dir);
  std::string text = scenario;
  // Each search starts again from the front, so the folder's own path must not contain "{dir}" or
  // the loop would not end.
  for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
    text.replace(at, 5, run.dir);
  // The temporary stream closes at the end of this statement, so the scenario is on disk before
  // the game starts.
  std::ofstream(run.file("run.scn")) << text;
  const std::string command = std::string("'") + COMMANDO_GAME + "' --window --scenario '" +
                              run.file("run.scn") + "' --fresh-prefs --prefs '" +
                              run.file("prefs.db") + "' --trace '" + run.file("trace.jsonl") +
                              "' >'" + run.file("out.txt") + "' 2>'" + run.file("err.txt") + "'";
  const int rc = std::system(command.c_str());
  // An exit code is only valid after a normal exit; anything else is reported as -1.
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream err(run.file("err.txt"));
  std::stringstream ss;
  ss << err.rdbuf();
  run.report = ss.str();
  std::ifstream trace(run.file("trace.jsonl"));
  // Parsing does not throw. A broken line is kept as a discarded value, so readers must check the
  // type of each entry.
  for (std::string line; std::getline(trace, line);)
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

}  // namespace screentest
