// Pictures made at run time (a downloaded advert, an advert's icon) are drawn from their pixels:
// as an image, as a half-filled image and as a button's plate; a picture replaced under the same
// name shows its new pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_transform.h"
#include "window_fixture.h"

namespace rendertest {
namespace {

using engine::GameObject;

struct Rgb {
  uint8_t r, g, b;
};
// Any two of these differ by far more than near()'s tolerance in at least one channel, so a wrong
// quadrant can't pass for the right one.
constexpr Rgb kRed{230, 20, 20}, kBlue{20, 20, 230}, kGreen{20, 200, 20}, kWhite{250, 250, 250},
    kYellow{240, 220, 10};

// Four squares of 2 x 2 texels, so the quarter points of a drawn rect show pure colours.
engine::Picture quads(Rgb tl, Rgb tr, Rgb bl, Rgb br) {
  // Rows run from the top down and texels from left to right, four bytes each, so the picture
  // holds 4 x 4 x 4 = 64 bytes. Texel (3, 0), for example, takes the top right colour.
  engine::Picture p;
  p.width = p.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgb c = y < 2 ? (x < 2 ? tl : tr) : (x < 2 ? bl : br);
      p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, 255});
    }
  return p;
}

// Each channel may be off by up to 23, and alpha isn't compared.
bool near(const uint8_t* p, Rgb c) {
  return std::abs(p[0] - c.r) < 24 && std::abs(p[1] - c.g) < 24 && std::abs(p[2] - c.b) < 24;
}

std::string describe(const uint8_t* p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

using PictureWindowTest = WindowTest;

TEST_F(PictureWindowTest, RunTimePicturesAreDrawnFromTheirPixels) {
  // The scene's builder does nothing, so the draw list holds just the three items made below.
  e_.loadSceneNow(e_.addScene({"PictureTest", {}, [](const std::shared_ptr<void>&) {}}));
  auto* library = e_.system<engine::PictureLibrary>();
  ASSERT_NE(library, nullptr);
  library->add("test/quads", quads(kRed, kBlue, kGreen, kWhite));
  GameObject canvas = e_.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  struct Case {
    const char* name;
    float x;
    bool filled, button;
  };
  // The rects are 320 wide and start 400 apart, so they don't overlap. The order matters too, as
  // the checks pair cases[i] with items[i].
  const Case cases[] = {{"Image", 40.f, false, false},
                        {"HalfFilled", 440.f, true, false},
                        {"ButtonPlate", 840.f, false, true}};
  for (const Case& c : cases) {
    GameObject o = e_.createObject(c.name, canvas);
    o.addComponent<engine::RectTransform>()->setAnchored({0.f, 0.f}, {c.x, 100.f}, {320.f, 320.f});
    auto* image = o.addComponent<engine::Image>();
    image->picture = "test/quads";
    // A white tint lets the picture's own colours through unchanged.
    image->color = {1.f, 1.f, 1.f, 1.f};
    if (c.filled) {
      image->filled = true;
      image->setFillAmount(0.5f);
    }
    if (c.button) o.addComponent<engine::Button>();
  }
  render::Pixels px = frames(3);
  render::writePng(shotPath("run_time_pictures"), px);
  const std::vector<engine::UiDrawItem> items = engine::buildDrawList(e_);
  ASSERT_EQ(items.size(), 3u);
  // Takes u and v as fractions of the item's whole rect from its top left corner, also for the
  // half-filled image, whose rect isn't narrowed by its fill.
  auto at = [&](const engine::UiDrawItem& item, float u, float v) {
    return px.at(static_cast<int>(item.rect.x + item.rect.width * u),
                 static_cast<int>(item.rect.y + item.rect.height * v));
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const engine::UiDrawItem& item = items[i];
    EXPECT_TRUE(near(at(item, 0.25f, 0.25f), kRed)) << describe(at(item, 0.25f, 0.25f));
    EXPECT_TRUE(near(at(item, 0.25f, 0.75f), kGreen)) << describe(at(item, 0.25f, 0.75f));
    // At u = 0.375 the unsqueezed picture shows texel column 0.375 x 4 = 1.5, which is red.
    // Squeezed into the half, the same point would show 0.375 / 0.5 = 0.75 of the picture, which
    // is blue.
    if (cases[i].filled) {
      // The half that shows is the picture's left half, not the whole picture squeezed.
      EXPECT_TRUE(near(at(item, 0.375f, 0.25f), kRed)) << describe(at(item, 0.375f, 0.25f));
      EXPECT_FALSE(near(at(item, 0.75f, 0.25f), kBlue)) << "drawn past its fill";
    } else {
      EXPECT_TRUE(near(at(item, 0.75f, 0.25f), kBlue)) << describe(at(item, 0.75f, 0.25f));
      EXPECT_TRUE(near(at(item, 0.75f, 0.75f), kWhite)) << describe(at(item, 0.75f, 0.75f));
    }
  }

  // The images aren't touched and still refer to the name, so the new pixels must reach the screen
  // through the library alone. The old items serve only for their rects, which haven't moved.
  library->add("test/quads", quads(kYellow, kYellow, kYellow, kYellow));
  px = frames(2);
  EXPECT_TRUE(near(at(items[0], 0.25f, 0.25f), kYellow)) << "the replaced picture still shows";
  // The image keeps naming a picture that no longer exists, and the test asks only that the yellow
  // is gone, not what is drawn in its place.
  library->remove("test/quads");
  px = frames(2);
  EXPECT_FALSE(near(at(items[0], 0.25f, 0.25f), kYellow)) << "a removed picture still shows";
}

}  // namespace
}  // namespace rendertest
