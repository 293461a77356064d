/*
 * Checks the slider's value when it is set from code and when it is dragged with the pointer. Each
 * new value is fitted to the range, and listeners hear about it only if the stored value changes.
 * The drag test turns the pointer's x within the slider's rect into a value, one frame per pointer
 * change.
 */
#include <vector>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using SliderTest = UiFixture;

TEST_F(SliderTest, SettingTheValueClampsAndFiresOnlyOnChange) {
  GameObject gc = e.createObject("Settings");
  auto* counter = gc.addComponent<Counter>();
  GameObject o = widget("Volume", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
  auto* s = o.addComponent<Slider>();
  s->setRange(0.f, 10.f);
  // No fixed argument is bound, so the listener receives the slider's new value.
  s->onValueChanged.addPersistentListener({gc, "Counter", "TakeFloat", std::nullopt});
  std::vector<float> seen;
  s->onValueChanged.addListener([&](float v) { seen.push_back(v); });

  // 15 is cut to 10 and fires, 10 is then no change, -3 becomes 0 and 2.5 is kept: four calls,
  // three events.
  s->setValue(15.f);
  s->setValue(10.f);
  s->setValue(-3.f);
  s->setValue(2.5f);
  EXPECT_EQ(seen, (std::vector<float>{10.f, 0.f, 2.5f}));
  EXPECT_EQ(counter->floats, 3);
  EXPECT_FLOAT_EQ(counter->lastFloat, 2.5f);

  s->wholeNumbers = true;
  // 3.6 rounds to 4, the fourth event. Narrowing the range to 3 makes the fifth, and the silent
  // set adds none.
  s->setValue(3.6f);
  EXPECT_FLOAT_EQ(s->value(), 4.f);
  s->setRange(0.f, 3.f);  // re-clamps
  EXPECT_FLOAT_EQ(s->value(), 3.f);
  EXPECT_EQ(seen.back(), 3.f);
  s->setValueWithoutNotify(1.f);
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(SliderTest, PointerPressAndDragSetTheValueByX) {
  GameObject o = widget("Sensitivity", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
  auto* s = o.addComponent<Slider>();
  s->setRange(0.f, 100.f);
  GameObject fill = widget("Fill", o, {0, 0}, {0, 0}, {0, 0});
  fill.requireComponent<RectTransform>().stretch();
  s->fillRect = fill;
  const Rect r = screenRectOf(o);  // x 760..1160

  // 100 of the 400 pixels is a quarter, so the value is 25 of 100 and the fill's right anchor
  // moves to 0.25.
  in.setPointer(r.x + 100.f, r.center().y, true);
  e.runFrame();
  EXPECT_FLOAT_EQ(s->value(), 25.f);
  EXPECT_FLOAT_EQ(fill.requireComponent<RectTransform>().anchorMax.x, 0.25f);
  in.setPointerPosition(r.x + 2000.f, r.center().y);  // dragging past the end clamps
  e.runFrame();
  EXPECT_FLOAT_EQ(s->value(), 100.f);
  in.setPointer(r.x + 2000.f, r.center().y, false);
  e.runFrame();
  // If the drag were still on, this move to the left end would set the value to 0.
  in.setPointerPosition(r.x, r.center().y);
  e.runFrame();
  EXPECT_FLOAT_EQ(s->value(), 100.f) << "no drag after release";
}

}  // namespace
}  // namespace uitest
