// The game drawn in a real (virtual) window: every scene of the build list, and a small scene
// whose boxes, widgets and GUI buttons must show up where they should.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "window_fixture.h"

namespace rendertest {
namespace {

using engine::GameObject;
using engine::Vec3;

class PauseMenu : public engine::Component {
  COMMANDO_CLASS(PauseMenu)
 public:
  void onGUI() override { engine::Gui::button("Resume"); }
};
const engine::ClassInfo& PauseMenu::staticClassInfo() {
  static const auto info =
      engine::describeClass<PauseMenu, engine::Component>("PauseMenu", [](auto&) {});
  return info;
}

bool isRed(const uint8_t* p) {
  return p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
bool isBlue(const uint8_t* p) {
  return p[2] > 60 && p[2] > 2 * p[0] && p[2] > 2 * p[1];
}

// Mean x of the pixels that pass, or -1 when none does.
double meanX(const render::Pixels& px, bool (*pass)(const uint8_t*)) {
  double sum = 0;
  long count = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (pass(px.at(x, y))) {
        sum += x;
        ++count;
      }
  return count ? sum / static_cast<double>(count) : -1.0;
}

using WindowSmokeTest = WindowTest;

TEST_F(WindowSmokeTest, EveryBuildListSceneDraws) {
  ASSERT_EQ(window_->width(), 1280);
  ASSERT_EQ(window_->height(), 720);
  EXPECT_EQ(e_.requireSystem<engine::InputSystem>().screenWidth(), 1280);
  for (int i = 0; i < e_.sceneCount(); ++i) {
    e_.loadSceneNow(i);
    render::Pixels px = frames(3);
    ASSERT_EQ(px.width, 1280) << e_.sceneDef(i)->name;
    // Its own geometry or widgets reach the frame, not just a clear colour or the sky: a scene
    // that draws nothing of its own, or a draw that comes out flat, fails here.
    const render::SceneStats& stats = view_->scene().lastStats();
    const size_t widgets = engine::buildDrawList(e_).size();
    EXPECT_GT(static_cast<size_t>(stats.meshes) + widgets, 0u) << e_.sceneDef(i)->name;
    EXPECT_GT(px.distinctColors(), 16) << e_.sceneDef(i)->name;
    EXPECT_GT(px.at(640, 360)[2], 0) << e_.sceneDef(i)->name;
    render::writePng(shotPath("scene_" + std::to_string(i)), px);
  }
}

TEST_F(WindowSmokeTest, BoxesWidgetsAndGuiButtonsShowWhereTheyShould) {
  // An empty scene of its own: the game's scenes draw full-screen screens over everything.
  e_.loadSceneNow(e_.addScene({"WindowTest", {}, [](const std::shared_ptr<void>&) {}}));
  GameObject cam = e_.createObject("Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0.f, 1.f, -8.f});
  auto* camera = cam.addComponent<engine::Camera>();
  camera->background = {0.1f, 0.1f, 0.12f, 1.f};
  GameObject sun = e_.createObject("Sun");
  sun.setEulerAngles({50.f, 30.f, 0.f});
  sun.addComponent<engine::Light>();
  auto box = [&](const char* name, Vec3 at, engine::Vec4 color, engine::MeshShape shape) {
    GameObject o = e_.createObject(name);
    o.setPosition(at);
    o.setEulerAngles({0.f, 30.f, 0.f});
    auto* m = o.addComponent<engine::MeshRenderer>();
    m->color = color;
    m->shape = shape;
    return o;
  };
  // Red on the world's +x side, blue on -x: the camera looks along +z, so red must be right.
  box("Red", {2.5f, 1.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, engine::MeshShape::Box);
  box("Blue", {-2.5f, 1.f, 0.f}, {0.f, 0.f, 1.f, 1.f}, engine::MeshShape::Box);
  box("Ball", {0.f, 2.f, 2.f}, {0.9f, 0.9f, 0.9f, 1.f}, engine::MeshShape::Sphere);
  box("Pill", {0.f, 0.f, 3.f}, {0.3f, 0.8f, 0.3f, 1.f}, engine::MeshShape::Capsule);
  GameObject floor =
      box("Floor", {0.f, -1.f, 4.f}, {0.4f, 0.35f, 0.3f, 1.f}, engine::MeshShape::Plane);
  floor.requireComponent<engine::MeshRenderer>().size = {12.f, 1.f, 12.f};
  GameObject tracer = e_.createObject("Tracer");
  tracer.setPosition({-1.f, 3.f, 0.f});
  auto* line = tracer.addComponent<engine::LineRenderer>();
  line->end = {4.f, 0.f, 4.f};
  line->width = 0.1f;
  auto* sparks = e_.createObject("Sparks").addComponent<engine::ParticleEmitter>();
  sparks->kind = engine::ParticleKind::Sparks;
  sparks->color = {1.f, 0.8f, 0.2f, 1.f};
  sparks->area = {1.f, 0.f, 1.f};

  GameObject canvas = e_.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  GameObject bar = e_.createObject("HealthBar", canvas);
  bar.addComponent<engine::RectTransform>()->setAnchored({0.f, 0.f}, {40.f, 40.f}, {300.f, 40.f});
  auto* image = bar.addComponent<engine::Image>();
  image->color = {1.f, 1.f, 0.f, 1.f};
  image->filled = true;
  image->setFillAmount(0.5f);
  e_.createObject("Menu").addComponent<PauseMenu>();

  render::Pixels px = frames(20);
  render::writePng(shotPath("boxes_and_ui"), px);
  const render::SceneStats& stats = view_->scene().lastStats();
  EXPECT_TRUE(stats.hadCamera);
  EXPECT_EQ(stats.meshes, 5);
  EXPECT_EQ(stats.lines, 1);
  EXPECT_GT(stats.particles, 0);
  EXPECT_GT(px.distinctColors(), 20);

  const double red = meanX(px, isRed), blue = meanX(px, isBlue);
  ASSERT_GE(red, 0.0) << "no red box on screen";
  ASSERT_GE(blue, 0.0) << "no blue box on screen";
  EXPECT_GT(red, px.width / 2.0);
  EXPECT_LT(blue, px.width / 2.0);

  // The widget: its draw-list rect, half filled from the left.
  std::vector<engine::UiDrawItem> items = engine::buildDrawList(e_);
  ASSERT_EQ(items.size(), 1u);
  const engine::Rect r = items[0].rect;
  const int y = static_cast<int>(r.y + r.height / 2);
  const uint8_t* filled = px.at(static_cast<int>(r.x + r.width * 0.25f), y);
  EXPECT_EQ(filled[0], 255);
  EXPECT_EQ(filled[1], 255);
  EXPECT_EQ(filled[2], 0);
  const uint8_t* empty = px.at(static_cast<int>(r.x + r.width * 0.75f), y);
  EXPECT_FALSE(empty[0] == 255 && empty[1] == 255 && empty[2] == 0);

  // The immediate GUI button: its box is drawn in its rect, over the scene's background.
  const std::vector<engine::GuiItem>& gui = e_.requireSystem<engine::UiSystem>().gui().items();
  ASSERT_EQ(gui.size(), 1u);
  const engine::Rect b = gui[0].rect;
  const uint8_t* inside = px.at(static_cast<int>(b.x + 3), static_cast<int>(b.y + b.height / 2));
  const uint8_t* bg = px.at(1270, 710);
  EXPECT_NE(inside[0] * 65536 + inside[1] * 256 + inside[2], bg[0] * 65536 + bg[1] * 256 + bg[2]);
}

}  // namespace
}  // namespace rendertest
