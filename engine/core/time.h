// Frame time of the current engine. `time` and `deltaTime` are scaled; the unscaled values and the
// real-time clock are not (headless runs advance the real clock by the frame step). During a
// physics step deltaTime reads the fixed step. While the application is paused (Engine::
// setApplicationPaused) none of the game's clocks move; only the wall clock does.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;  // scaled seconds since start
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  // Real seconds since start, paused spans included (virtual headless): what the trace's `t`
  // shows and what runs outside the game (an advert's countdown, an ad network's latency).
  double wallTime = 0;
  double wallDeltaTime = 0;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // caps scaled frame time after a stall
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
float time();
float deltaTime();
float unscaledDeltaTime();
float unscaledTime();
float realtimeSinceStartup();
double realtimeSinceStartupPrecise();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float scale);
uint64_t frameCount();
}  // namespace Time

}  // namespace engine
