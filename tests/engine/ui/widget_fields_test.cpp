/*
 * Checks that widget fields can be read by name as strings and that the same live components feed
 * the draw list. The scene holds a half-transparent group with a text, a filled image and a slider
 * under it, plus a button outside the group. The text is changed through a named operation before
 * the list is built, so the list has to carry the new string and not the first one.
 */
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using WidgetFieldsTest = UiFixture;

std::string read(const Component& c, std::vector<std::string> path) {
  std::string out;
  EXPECT_TRUE(c.classInfo().read(&c, path, out)) << out;
  return out;
}

TEST_F(WidgetFieldsTest, FieldsReadByNameAndFeedTheDrawList) {
  GameObject hud = e.createObject("Hud", canvas);
  auto* group = hud.addComponent<CanvasGroup>();
  group->alpha = 0.5f;
  GameObject ammo = widget("Ammo", hud, {0, 0}, {10, 10}, {100, 20});
  auto* text = ammo.addComponent<Text>();
  text->text = formatInt(30);
  text->color = {1, 0, 0, 0.5f};
  text->alignment = TextAlignment::MiddleCenter;
  GameObject bar = widget("Health", hud, {0, 0}, {10, 40}, {100, 20});
  auto* image = bar.addComponent<Image>();
  image->filled = true;
  image->setFillAmount(1.25f);
  image->setFillAmount(0.125f);
  image->picture = "bar";
  image->overridePicture = "bar_low";
  auto* slider = widget("Volume", hud, {0, 0}, {}, {}).addComponent<Slider>();
  slider->setValue(0.75f);
  Button* b = button("Play", canvas);

  EXPECT_EQ(read(*text, {"text"}), "30");
  EXPECT_EQ(read(*text, {"color"}), "1 0 0 0.5");
  EXPECT_EQ(read(*text, {"alignment"}), "MiddleCenter");
  // Group alpha 0.5 times the text colour's own alpha 0.5 gives 0.25, the same value its draw item
  // carries further down.
  EXPECT_EQ(read(*text, {"effectiveAlpha"}), "0.25");
  EXPECT_EQ(read(*image, {"fillAmount"}), "0.125");
  // 0.125 is 12.5 percent; the half is not rounded up.
  EXPECT_EQ(read(*image, {"fillPercent"}), "12");
  EXPECT_EQ(read(*slider, {"value"}), "0.75");
  EXPECT_EQ(read(*group, {"alpha"}), "0.5");
  EXPECT_EQ(read(*b, {"interactable"}), "true");
  EXPECT_EQ(e.findComponentByClass("Text"), text);

  std::string error;
  ASSERT_TRUE(e.callOperation(*text, "SetText", Arg{std::string("29")}, &error)) << error;
  EXPECT_EQ(text->text, "29");

  const auto items = buildDrawList(e);
  // The text, the health bar and the button's image, in creation order; the slider has no Image
  // and adds nothing.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[0].text, "29");
  EXPECT_EQ(items[0].rect, (Rect{10, 10, 100, 20}));
  EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
  EXPECT_EQ(items[1].picture, "bar_low");
  EXPECT_FLOAT_EQ(items[1].fillAmount, 0.125f);
  EXPECT_EQ(items[2].object, b->gameObject());

  canvas.requireComponent<Canvas>().setEnabled(false);
  EXPECT_TRUE(buildDrawList(e).empty());
}

}  // namespace
}  // namespace uitest
