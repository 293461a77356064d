/*
 * Reads the current engine's clock, mostly narrowed to float; inside a fixed step, time and
 * deltaTime switch to the fixed clock.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine::Time {

namespace {
const TimeState& t() {
  return Engine::current().time();
}
}  // namespace

float time() {
  return static_cast<float>(t().inFixedStep ? t().fixedTime : t().time);
}
float deltaTime() {
  return t().inFixedStep ? t().fixedDeltaTime : static_cast<float>(t().deltaTime);
}
float unscaledDeltaTime() {
  return static_cast<float>(t().unscaledDeltaTime);
}
float unscaledTime() {
  return static_cast<float>(t().unscaledTime);
}
float realtimeSinceStartup() {
  return static_cast<float>(t().realtimeSinceStartup);
}
// Keeps the double: past 65536 seconds, neighbouring floats lie about 0.008 s apart.
double realtimeSinceStartupPrecise() {
  return t().realtimeSinceStartup;
}
float fixedDeltaTime() {
  return t().fixedDeltaTime;
}
float timeScale() {
  return t().timeScale;
}
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void setTimeScale(float scale) {
  Engine::current().time().timeScale = scale < 0.f ? 0.f : scale;
}
uint64_t frameCount() {
  return t().frameCount;
}

}  // namespace engine::Time
