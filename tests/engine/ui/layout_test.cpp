/*
 * Checks how anchors, pivot, position and size become screen rects and how the canvas scale
 * follows the screen and the reference resolution. The tests change fields and screen size
 * directly and ask again without running a frame, so the answers must come from the current
 * values. Coordinates start at the top left with y growing downwards.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "ui_fixture.h"

namespace uitest {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsPlaceWidgetsOnA1920x1080Canvas) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  } cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 80}, {860, 500, 200, 80}},
      {"top left", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
      {"bottom right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {1800, 1000, 100, 50}},
      {"stretched with margin",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1880, 1040}},
      {"top bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 60}, {0, 10, 1920, 60}},
  };
  GameObject o = widget("W", canvas, {}, {}, {});
  auto* rt = &o.requireComponent<RectTransform>();
  EXPECT_EQ(screenRectOf(canvas), (Rect{0, 0, 1920, 1080}));
  // With both anchors on one point, an edge is anchor x parent size + position - pivot x size:
  // bottom right gives 1920 - 20 - 100 = 1800 and 1080 - 30 - 50 = 1000. With anchors apart, the
  // size is added to the span between them: 1920 - 40 = 1880, and the centred pivot leaves 20 on
  // each side.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    EXPECT_EQ(screenRectOf(o), c.expected);
  }
}

TEST_F(LayoutTest, NestedWidgetsFollowTheirParentsAndTheScreen) {
  GameObject panel = widget("Panel", canvas, {.5f, .5f}, {0, 0}, {400, 300});
  GameObject group = e.createObject("Group", panel);  // no rect: fills the panel
  GameObject close = widget("Close", group, {1, 0}, {-10, 10}, {50, 50});
  EXPECT_EQ(screenRectOf(panel), (Rect{760, 390, 400, 300}));
  EXPECT_EQ(screenRectOf(group), screenRectOf(panel));
  // The group's right edge is 760 + 400 = 1160. Less the offset of 10 and the width of 50 that is
  // 1100, because the widget's pivot matches its anchor.
  EXPECT_EQ(screenRectOf(close), (Rect{1100, 400, 50, 50}));
  std::string text;
  auto& rt = close.requireComponent<RectTransform>();
  // Reads the rect by name through the class description, which gives it as text: x, y, width,
  // height.
  ASSERT_TRUE(rt.classInfo().read(&rt, std::vector<std::string>{"screenRect"}, text)) << text;
  EXPECT_EQ(text, "1100 400 50 50");

  in.setScreenSize(1280, 720);
  // The panel is centred again at x (1280 - 400) / 2 = 440, so its right edge is 840 and the
  // widget starts at 840 - 10 - 50 = 780.
  EXPECT_EQ(screenRectOf(close), (Rect{780, 220, 50, 50}));

  // With a reference resolution canvas units scale with the screen.
  auto* c = &canvas.requireComponent<Canvas>();
  c->referenceWidth = 2560;
  c->referenceHeight = 1440;
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  EXPECT_EQ(screenRectOf(panel), (Rect{540, 285, 200, 150}));
  // Offsets scale along with sizes: the panel's right edge is 540 + 200 = 740, less 5 and 25 gives
  // 710.
  EXPECT_EQ(screenRectOf(close), (Rect{710, 290, 25, 25}));
}

// The scale is remembered between calls: every change of the screen or the canvas settings must
// still come through, bit for bit as worked out afresh.
TEST_F(LayoutTest, ScaleFactorFollowsEveryChangeOfScreenAndSettings) {
  struct Step {
    int screenW, screenH;
    float refW, refH, match;
  } steps[] = {
      {1920, 1080, 2560, 1440, 0},   {1920, 1080, 2560, 1440, 0},   {1280, 720, 2560, 1440, 0},
      {1280, 1024, 2560, 1440, 1},   {1280, 1024, 2560, 1440, .3f}, {1280, 1024, 1000, 1440, .3f},
      {1280, 1024, 1000, 900, .3f},  {1280, 1024, 0, 900, .3f},     {1280, 1024, 1000, 900, .3f},
      {1280, 1024, 1000, 900, 1.5f},
  };
  auto& c = canvas.requireComponent<Canvas>();
  GameObject panel = widget("Panel", canvas, {.5f, .5f}, {10, 20}, {400, 300});
  // The second step repeats the first, so nothing has changed when the scale is asked for again. A
  // reference width of 0 turns scaling off, and the step after it restores 1000 to check that the
  // scale comes back.
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.screenW << "x" << s.screenH << " ref " << s.refW << "x"
                                      << s.refH << " match " << s.match);
    in.setScreenSize(s.screenW, s.screenH);
    c.referenceWidth = s.refW;
    c.referenceHeight = s.refH;
    c.matchWidthOrHeight = s.match;
    // A match of 0 uses the width ratio alone and 1 the height ratio alone; values between blend
    // the logarithms of the two. 1280 / 2560 at match 0 gives 0.5, and a match of 1.5 counts as 1.
    float m = std::clamp(s.match, 0.f, 1.f);
    float fresh = s.refW <= 0.f
                      ? 1.f
                      : std::exp2(std::log2(static_cast<float>(s.screenW) / s.refW) * (1.f - m) +
                                  std::log2(static_cast<float>(s.screenH) / s.refH) * m);
    // Comparing the bits allows no rounding difference, so the remembered value must come from the
    // same arithmetic in the same order as this one.
    EXPECT_EQ(std::bit_cast<uint32_t>(c.scaleFactor()), std::bit_cast<uint32_t>(fresh));
    // One walk gives the rect, the root canvas and its scale together.
    ScreenPlacement at = screenPlacementOf(panel);
    EXPECT_EQ(at.rect, screenRectOf(panel));
    EXPECT_EQ(at.canvas, rootCanvasOf(panel));
    EXPECT_EQ(std::bit_cast<uint32_t>(at.scale), std::bit_cast<uint32_t>(fresh));
  }
  // An invalid object has no root canvas, and the call must cope with that.
  EXPECT_EQ(screenPlacementOf(GameObject{}).canvas, nullptr);
}

}  // namespace
}  // namespace uitest
