/*
 * Checks which button, if any, gets a click made by pointer, by touch or through clickObject. Each
 * test puts buttons on the fixture's canvas, changes what lies around or over them and counts the
 * callbacks. A pointer click goes to whatever takes hits at that spot, while clickObject names its
 * target and gives a reason when it cannot be reached. Settings change on live widgets between
 * clicks, so the outcome must follow their current state.
 */
#include <string>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using ClickTest = UiFixture;

// Two buttons on the same spot; the upper one sits under groups (outer, inner).
struct GroupCase {
  const char* name;
  bool outerInteractable, outerBlocks, innerInteractable, innerBlocks;
  // What a pointer click must give; lower gets one only when a group lets the click pass through
  // upper.
  int upperClicks, lowerClicks;
  const char* why;  // clickObject on the upper button
};

// A group that is not interactable still catches the click, so neither button reacts. A group that
// does not block raycasts lets it through to the lower button. One such group among the ancestors
// is enough, and the reason names that group.
TEST_F(ClickTest, CanvasGroupsGateClicksOnTheButtonsBelowThem) {
  const GroupCase cases[] = {
      {"open", true, true, true, true, 1, 0, ""},
      {"not interactable", true, true, false, true, 0, 0,
       "not interactable (CanvasGroup on Canvas/Outer/Inner)"},
      {"outer not interactable", false, true, true, true, 0, 0,
       "not interactable (CanvasGroup on Canvas/Outer)"},
      {"not blocking", true, true, true, false, 0, 1,
       "does not block raycasts (CanvasGroup on Canvas/Outer/Inner)"},
      {"outer not blocking", true, false, true, true, 0, 1,
       "does not block raycasts (CanvasGroup on Canvas/Outer)"},
  };
  // Lower is created first, so Upper comes later in the canvas and lies over it.
  Button* lower = button("Lower", canvas);
  GameObject outer = e.createObject("Outer", canvas);
  GameObject inner = e.createObject("Inner", outer);
  auto* og = outer.addComponent<CanvasGroup>();
  auto* ig = inner.addComponent<CanvasGroup>();
  Button* upper = button("Upper", inner);
  int upperClicks = 0, lowerClicks = 0;
  upper->setOnClick([&] { ++upperClicks; });
  lower->setOnClick([&] { ++lowerClicks; });
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    og->interactable = c.outerInteractable;
    og->blocksRaycasts = c.outerBlocks;
    ig->interactable = c.innerInteractable;
    ig->blocksRaycasts = c.innerBlocks;
    upperClicks = lowerClicks = 0;
    pointerClick(centreOf(upper));
    EXPECT_EQ(upperClicks, c.upperClicks);
    EXPECT_EQ(lowerClicks, c.lowerClicks);

    upperClicks = lowerClicks = 0;
    std::string why;
    // Unlike the pointer, clickObject never falls through: when upper does not block raycasts, the
    // pointer click reaches lower but this call clicks nothing.
    EXPECT_EQ(ui.clickObject(upper->gameObject(), &why), c.upperClicks == 1);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(upperClicks, c.upperClicks);
    EXPECT_EQ(lowerClicks, 0) << "a failed clickObject clicks nothing";
  }
}

TEST_F(ClickTest, FullScreenPanelOverAButtonTakesTheClick) {
  Button* b = button("Play", canvas);
  int clicks = 0;
  b->setOnClick([&] { ++clicks; });
  // A label child of the button that takes hits passes them to the button.
  GameObject label = e.createObject("Label", b->gameObject());
  label.addComponent<Text>()->raycastTarget = true;
  GameObject panel = fullScreenPanel("FailedPanel", canvas);

  pointerClick(centreOf(b));
  EXPECT_EQ(clicks, 0);
  std::string why;
  EXPECT_FALSE(ui.clickObject(b->gameObject(), &why));
  EXPECT_EQ(why, "covered by Canvas/FailedPanel");

  // The panel stays active and on top, but without raycastTarget it no longer takes hits.
  panel.requireComponent<Image>().raycastTarget = false;
  pointerClick(centreOf(b));
  EXPECT_EQ(clicks, 1);

  panel.requireComponent<Image>().raycastTarget = true;
  // raycastTarget is on again here, so it is being inactive that takes the panel out of the way.
  panel.setActive(false);
  EXPECT_TRUE(ui.clickObject(b->gameObject(), &why));
  EXPECT_EQ(clicks, 2);
  // One event comes from the pointer click and one from clickObject; the blocked attempts leave
  // none.
  EXPECT_EQ(e.trace().count("click", {{"object", "Canvas/Play"}}), 2u);

  b->gameObject().setActive(false);
  EXPECT_FALSE(ui.clickObject(b->gameObject(), &why));
  EXPECT_EQ(why, "not active");
}

TEST_F(ClickTest, PressAndReleaseMustBothBeOverTheButton) {
  Button* left = button("Left", canvas, {0.25f, 0.5f});
  Button* right = button("Right", canvas, {0.75f, 0.5f});
  int clicks = 0;
  left->setOnClick([&] { ++clicks; });
  right->setOnClick([&] { ++clicks; });
  const Vec2 l = centreOf(left), r = centreOf(right);

  // Pressing on the left button and releasing on the right one clicks neither.
  in.setPointer(l.x, l.y, true);
  e.runFrame();
  in.setPointer(r.x, r.y, false);
  e.runFrame();
  EXPECT_EQ(clicks, 0);

  // Touches click like the pointer.
  in.beginTouch(r.x, r.y);
  e.runFrame();
  // A small move during the touch does not spoil the click, since it ends over the button where it
  // began.
  in.moveTouch(r.x + 5, r.y);
  e.runFrame();
  in.endTouch();
  e.runFrame();
  EXPECT_EQ(clicks, 1);

  left->interactable = false;
  pointerClick(l);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
