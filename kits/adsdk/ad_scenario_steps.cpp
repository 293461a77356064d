/*
 * Turns scenario text into calls on the engine's AdPlatform. platformOr and networkOr fill in
 * ctx.expected and ctx.found before they return null or false, so their callers just pass the
 * failure on. A mode or latency is read from the platform, changed in a copy and put back whole,
 * so setting a latency keeps the mode and setting a mode keeps the latency.
 */
#include "kits/adsdk/ad_scenario_steps.h"

#include <optional>
#include <string>

#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/adsdk/ad_platform.h"

namespace kits {

namespace {

constexpr const char* kModes = "fill|nofill|silent|twice|fault|showfail";

AdPlatform* platformOr(engine::ScenarioContext& ctx) {
  AdPlatform* p = ctx.engine.system<AdPlatform>();
  if (!p) {
    ctx.expected = "the advertising platform";
    ctx.found = "none installed";
  }
  return p;
}

bool networkOr(engine::ScenarioContext& ctx, const std::string& name) {
  if (isSimulatedNetwork(name)) return true;
  std::string all;
  for (const std::string& n : simulatedNetworkNames())
    all += (all.empty() ? "" : "|") + n;
  ctx.expected = "a network: " + all;
  ctx.found = "'" + name + "'";
  return false;
}

// Clears the old fault first, so modes replace each other: silent and then nofill leaves no fault
// and a fill of 0. An unknown mode returns false with b.fault already cleared, and the caller then
// drops its copy.
bool setMode(NetworkBehaviour& b, const std::string& mode) {
  b.fault = AdFault::None;
  if (mode == "fill")
    b.fill = 1.0;
  else if (mode == "nofill")
    b.fill = 0.0;
  else if (mode == "silent")
    b.fault = AdFault::Silent;
  else if (mode == "twice")
    b.fault = AdFault::Twice;
  else if (mode == "fault")
    b.fault = AdFault::Raise;
  else if (mode == "showfail")
    b.fault = AdFault::ShowFail;
  else
    return false;
  // A fault mode undoes an earlier nofill: after nofill and then twice the fill is 1, so the load
  // does fill and the fault has something to act on.
  if (b.fault != AdFault::None) b.fill = 1.0;
  return true;
}

bool adsStep(engine::ScenarioContext& ctx, const engine::StepArgs& a) {
  AdPlatform* p = platformOr(ctx);
  if (!p) return false;
  if (a.size() == 1 && (a[0] == "close" || a[0] == "finish")) {
    const bool done = a[0] == "close" ? p->closeOnScreen() : p->finishOnScreen();
    if (!done) {
      ctx.expected = "an advert on screen";
      ctx.found = "none";
    }
    return done;
  }
  if (a.size() == 3 && a[0] == "latency") {
    if (!networkOr(ctx, a[1])) return false;
    const std::optional<double> seconds = engine::scenarioNumber(a[2]);
    // Text that isn't a number becomes -1 and fails the same range check as a negative latency.
    const double s = seconds.value_or(-1.0);
    if (s < 0.0 || s > engine::kScenarioMaxSeconds) {
      ctx.badInput = true;
      ctx.expected = "a latency in seconds, 0 to 86400";
      ctx.found = "'" + a[2] + "'";
      return false;
    }
    NetworkBehaviour b = p->behaviour(a[1]);
    b.latency = s;
    p->setBehaviour(a[1], b);
    return true;
  }
  if (a.size() == 2) {
    if (!networkOr(ctx, a[0])) return false;
    NetworkBehaviour b = p->behaviour(a[0]);
    if (!setMode(b, a[1])) {
      ctx.expected = std::string("a mode: ") + kModes;
      ctx.found = "'" + a[1] + "'";
      return false;
    }
    p->setBehaviour(a[0], b);
    return true;
  }
  ctx.expected = std::string("ads NETWORK ") + kModes +
                 ", ads latency NETWORK SECONDS, ads close or ads finish";
  ctx.found = std::to_string(a.size()) + " arguments";
  return false;
}

}  // namespace

void addAdScenarioSteps(engine::ScenarioRunner& r) {
  r.addStep("ads", adsStep);
  r.addCondition("advert", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 1) {
      ctx.expected = "advert NETWORK|none";
      ctx.found = std::to_string(a.size()) + " arguments";
      return engine::CondResult::Error;
    }
    AdPlatform* p = platformOr(ctx);
    if (!p) return engine::CondResult::Error;
    // none isn't a network name, so it skips the name check and stands for the empty string that
    // onScreen() returns when no advert is up.
    if (a[0] != "none" && !networkOr(ctx, a[0])) return engine::CondResult::Error;
    const std::string want = a[0] == "none" ? "" : a[0];
    if (p->onScreen() == want) return engine::CondResult::Holds;
    ctx.expected = a[0] == "none" ? "no advert on screen" : "an advert of " + a[0] + " on screen";
    ctx.found = p->onScreen().empty() ? "none" : "an advert of " + p->onScreen();
    // A mismatch may still come true later, unlike the Error results above, which come from wrong
    // arguments or a missing platform.
    return engine::CondResult::NotYet;
  });
}

}  // namespace kits
