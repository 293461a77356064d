/*
 * Runs short scenario texts that work the touch controls by command instead of by finger, then
 * checks the components themselves. The stick, pad and button are built first, the button is bound
 * to a recording component on the player, and both scripts run on the same engine, so the second
 * one lets go of what the first one holds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/touch/touch_controls_system.h"
#include "kits/touch/touch_pad.h"
#include "kits/touch/touch_scenario_steps.h"
#include "kits/touch/virtual_button.h"
#include "kits/touch/virtual_joystick.h"

namespace {

class Fire : public engine::Component {
  COMMANDO_CLASS(Fire)
 public:
  std::vector<bool> calls;
  void Fire_UI(bool v) { calls.push_back(v); }
};
const engine::ClassInfo& Fire::staticClassInfo() {
  // The name given here is what bind() looks for on the player object.
  static const auto info = engine::describeClass<Fire, engine::Component>(
      "Fire", [](auto& c) { c.op("Fire_UI", &Fire::Fire_UI); });
  return info;
}

TEST(TouchScenarioSteps, DriveJoystickButtonsAndPad) {
  engine::Engine e;
  e.addSystem<engine::InputSystem>();
  kits::installTouchControls(e);
  auto* stick = e.createObject("Joystick").addComponent<kits::VirtualJoystick>();
  auto* pad = e.createObject("LookPad").addComponent<kits::TouchPad>();
  engine::GameObject player = e.createObject("Player");
  auto* fire = player.addComponent<Fire>();
  engine::GameObject btn = e.createObject("FireBtn");
  btn.addComponent<kits::VirtualButton>()->bind(player, "Fire_UI");
  engine::ScenarioRunner r(e);
  kits::addTouchScenarioSteps(r);
  std::ostringstream report;
  // The joystick step takes the horizontal value, then the vertical one. The press step names the
  // object that carries the button, and the held values must outlast the two frames.
  ASSERT_TRUE(r.runText("joystick 0 0.625\npad 1 0\npress FireBtn\nframes 2\n", "t.scn", report))
      << report.str();
  EXPECT_FLOAT_EQ(stick->verticalAxis(), 0.625f);
  EXPECT_TRUE(pad->isDragging());
  EXPECT_FLOAT_EQ(pad->axisX(), 1.f);
  ASSERT_TRUE(
      r.runText("release FireBtn\njoystick release\npad release\nframes 1\n", "t.scn", report));
  // One press and one release, each passed on once although frames ran while the button was down.
  EXPECT_EQ(fire->calls, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(stick->verticalAxis(), 0.f);
  EXPECT_FALSE(pad->isDragging());
  // Both steps must fail: Player exists but carries no button, and "up" is neither a pair of
  // numbers nor "release".
  EXPECT_FALSE(r.runText("press Player\n", "t.scn", report));
  EXPECT_FALSE(r.runText("joystick up\n", "t.scn", report));
}

}  // namespace
