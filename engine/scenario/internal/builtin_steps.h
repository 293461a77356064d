// The steps and conditions every scenario has: seed, prefs, load, wait, frames, until, call,
// dump, expect, screenshot (only a log line here: headless runs draw nothing); conditions scene,
// prefs, active, inactive, exists, missing, text, field, timescale, trace, sound.
#pragma once

namespace engine {
class ScenarioRunner;
void addBuiltinScenarioSteps(ScenarioRunner& r);
}  // namespace engine
