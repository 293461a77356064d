// Frame time of the current engine. `time` and `deltaTime` are scaled; the unscaled values and the
// real-time clock are not (headless runs advance the real clock by the frame step). During a
// physics step deltaTime reads the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;  // scaled seconds since start
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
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
