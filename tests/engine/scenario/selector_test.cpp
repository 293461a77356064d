/*
 * Runs selectors and scenario scripts against small hand-built engines and checks what they find,
 * do and report. The fixture gives its tests one shared object tree, while the input and click
 * tests build their own engine and add the systems their steps need. A script goes in as text
 * through runText, acts on the engine and leaves a true or false result plus a written report. The
 * tests then read component fields, the clock or Input to confirm the effect. State stays in the
 * engine between runText calls, so a later script in a test builds on the earlier ones.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/prefs_store.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/selector.h"

using namespace engine;

namespace {

// Show adds to the count instead of setting it, so shown exposes a repeated call as well as a
// missing one.
class Panel : public Component {
  COMMANDO_CLASS(Panel)
 public:
  GameObject CashReward;
  int shown = 0;
  void Show(int n) { shown += n; }
};
const ClassInfo& Panel::staticClassInfo() {
  // Scripts reach the members by the names registered here, as in "Panel.shown" or "call @Panel
  // Show", so renaming one breaks the scripts below. The static builds the description once, on
  // the first call.
  static const auto info = describeClass<Panel, Component>("Panel", [](auto& c) {
    c.field("CashReward", &Panel::CashReward);
    c.field("shown", &Panel::shown);
    c.op("Show", &Panel::Show);
  });
  return info;
}

struct ScenarioTest : ::testing::Test {
  Engine e;
  GameObject canvas, failed, cash, hidden;
  // Leaves two Panels: an active one on Failed whose CashReward refers to Cash, and an inactive
  // one on Hidden whose reference stays unset. The expected results of the selector test depend on
  // both differences.
  void SetUp() override {
    installMemoryPrefs(e);
    e.addScene({"Gameplay", {}, [](const std::shared_ptr<void>&) {}});
    canvas = e.createObject("Canvas");
    failed = e.createObject("Failed", canvas);
    cash = e.createObject("Cash", failed);
    failed.addComponent<Panel>()->CashReward = cash;
    hidden = e.createObject("Hidden", canvas);
    hidden.addComponent<Panel>();
    hidden.setTag("Head");
    hidden.setActive(false);
  }
  // Drops the error text, so a failed lookup shows up only as an invalid GameObject.
  GameObject sel(const std::string& s) {
    std::string err;
    return resolveSelector(e, s, err);
  }
};

TEST_F(ScenarioTest, SelectorsFindPathsClassesTagsAndReferenceFields) {
  EXPECT_EQ(sel("Canvas/Failed/Cash"), cash);
  EXPECT_EQ(sel("@Panel"), failed);     // active first
  EXPECT_EQ(sel("@Panel[1]"), hidden);  // then the inactive one
  EXPECT_EQ(sel("#Head"), hidden);      // falls back to inactive
  // A field after the dot is followed to the object it refers to. It works after a class selector
  // and also after a path, where no class is named.
  EXPECT_EQ(sel("@Panel.CashReward"), cash);
  EXPECT_EQ(sel("Canvas/Failed.CashReward"), cash);
  // Two Panels exist, so 0 and 1 are the last usable indexes.
  EXPECT_FALSE(sel("@Panel[2]").valid());
  EXPECT_FALSE(sel("@Nope").valid());
  EXPECT_FALSE(sel("@Panel[1].CashReward").valid());  // null reference
}

TEST_F(ScenarioTest, StepsRunAndFailuresNameLineExpectedAndFound) {
  ScenarioRunner r(e);
  std::ostringstream report;
  // Show 2 takes shown from 0 to 2, and dump then writes the trace event with value=2 that the
  // next line counts.
  EXPECT_TRUE(
      r.runText("call @Panel Show 2\n"
                "expect field @Panel Panel.shown == 2\n"
                "dump Canvas/Failed Panel.shown\n"
                "expect trace dump value=2 count == 1\n"
                "wait 1   # a minute of nothing\n"
                "expect inactive Canvas/Hidden\n"
                "expect missing Canvas/Nothing\n",
                "ok.scn", report))
      << report.str();
  // The steps without a wait leave the clock alone, so it shows just the one simulated second. The
  // tolerance covers adding up many frame lengths.
  EXPECT_NEAR(e.time().realtimeSinceStartup, 1.0, 1e-9);
  std::ostringstream bad;
  // shown is still 2 from the first script, so 2 > 5 fails. The step stands on the second line of
  // the text, which is the line number the report must give.
  EXPECT_FALSE(r.runText("frames 2\nexpect field @Panel Panel.shown > 5\n", "bad.scn", bad));
  EXPECT_NE(bad.str().find("bad.scn:2: step failed"), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("found:    2"), std::string::npos) << bad.str();
  std::ostringstream unknown;
  // An unknown step and an argument of the wrong type both fail the run instead of being skipped.
  EXPECT_FALSE(r.runText("jump high\n", "u.scn", unknown));
  EXPECT_FALSE(r.runText("call @Panel Show notanumber\n", "u.scn", unknown));
}

// Two numbers compare by value, not as text: "3" equals "3.0", and "2" is below "10" although it
// sorts after it. With ~= a difference of 0.0004 passes and 0.01 does not.
TEST(CompareTest, OperatorsTable) {
  struct {
    const char *a, *op, *b;
    bool result;
  } cases[] = {{"3", "==", "3.0", true},    {"abc", "==", "abc", true}, {"2", "<", "10", true},
               {"1.0004", "~=", "1", true}, {"1.01", "~=", "1", false}, {"x", "!=", "y", true}};
  for (auto c : cases) {
    bool r = false;
    std::string err;
    // The return value says whether the comparison could be made at all; its outcome comes back in
    // r.
    ASSERT_TRUE(compareValues(c.a, c.op, c.b, r, err)) << err;
    EXPECT_EQ(r, c.result) << c.a << c.op << c.b;
  }
  bool r;
  std::string err;
  // Ordering two words and using an unknown operator are errors, not false outcomes, so r is not
  // looked at.
  EXPECT_FALSE(compareValues("a", "<", "b", r, err));
  EXPECT_FALSE(compareValues("1", "=~", "1", r, err));
}

}  // namespace

#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace {

// A touch step is seen by Input only once a frame has run, so each script ends with one. The touch
// itself lives on between the runText calls, which lets one gesture be split over several scripts.
TEST(ScenarioInputTest, ScreenAndTouchStepsFeedTheInputOfTheNextFrames) {
  Engine e;
  e.addSystem<InputSystem>();
  ScenarioRunner r(e);
  std::ostringstream report;
  ASSERT_TRUE(r.runText("screen 1280 720\ntouch begin 100 200\nframes 1\n", "t.scn", report))
      << report.str();
  EXPECT_EQ(Input::screenWidth(), 1280);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  ASSERT_TRUE(r.runText("touch move 580 200\nframes 1\n", "t.scn", report));
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::touch(0).position.x, 580.f);
  // A frame without a touch step turns the held touch from Moved to Stationary.
  ASSERT_TRUE(r.runText("frames 1\n", "t.scn", report));
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  ASSERT_TRUE(r.runText("touch end\nframes 1\n", "t.scn", report));
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(r.runText("touch sideways\n", "t.scn", report));
}

}  // namespace

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

TEST(ScenarioClickTest, ClickReachesTheButtonUnlessCovered) {
  Engine e;
  e.addSystem<InputSystem>();
  e.addSystem<UiSystem>();
  GameObject canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject target = e.createObject("Target");
  auto* panel = target.addComponent<Panel>();
  GameObject btn = e.createObject("Pause", canvas);
  btn.addComponent<RectTransform>()->setAnchored({0.5f, 0.5f}, {0, 0}, {100, 50});
  btn.addComponent<Image>();
  // The click is observed through a listener that calls Show with 3, so one click leaves shown at
  // 3 and a second would make it 6.
  btn.addComponent<Button>()->onClick.addPersistentListener({target, "", "Show", Arg{3}});
  ScenarioRunner r(e);
  std::ostringstream report;
  ASSERT_TRUE(r.runText("frames 1\nclick Canvas/Pause\n", "c.scn", report)) << report.str();
  EXPECT_EQ(panel->shown, 3);
  GameObject cover = e.createObject("Failed", canvas);  // full-screen, later in scene order
  cover.addComponent<Image>();
  std::ostringstream blocked;
  // A covered button makes the click step fail and name the covering object, and shown must stay
  // at 3.
  EXPECT_FALSE(r.runText("click Canvas/Pause\n", "c.scn", blocked));
  EXPECT_NE(blocked.str().find("covered by Canvas/Failed"), std::string::npos) << blocked.str();
  EXPECT_EQ(panel->shown, 3);
}

}  // namespace
