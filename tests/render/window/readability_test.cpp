// What makes the picture easy to read, measured in screenshots of a real (virtual) window: edges
// smoothed and particles drawn as round soft spots (the HUD's contrast is in the gameplay view's
// tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "contrast.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "render/particle_sim.h"
#include "window_fixture.h"

namespace rendertest {
namespace {

using engine::GameObject;
using engine::Vec3;

class ReadabilityTest : public WindowTest {
 protected:
  // Draws without stepping the scene; `dt` moves the particles.
  render::Pixels draw(float dt) {
    EXPECT_TRUE(view_->pumpEvents(e_));
    view_->drawFrame(e_, dt, true);
    render::Pixels px = render::readBackBuffer(window_->width(), window_->height());
    view_->swap();
    return px;
  }
};

TEST_F(ReadabilityTest, EdgesAreSmoothedAndParticlesAreRoundSoftSpots) {
  e_.loadSceneNow(e_.addScene({"Readability", {}, [](const std::shared_ptr<void>&) {}}));
  GameObject cam = e_.createObject("Camera");
  cam.setTag("MainCamera");
  auto* camera = cam.addComponent<engine::Camera>();
  camera->background = {0.1f, 0.1f, 0.12f, 1.f};
  e_.createObject("Sun").addComponent<engine::Light>();
  GameObject box = e_.createObject("Box");
  box.setPosition({-1.2f, 0.f, 4.f});
  box.setEulerAngles({0.f, 0.f, 20.f});
  box.addComponent<engine::MeshRenderer>()->color = {0.95f, 0.95f, 0.95f, 1.f};
  GameObject puff = e_.createObject("Puff");
  puff.setPosition({0.9f, 0.f, 3.f});
  auto* smoke = puff.addComponent<engine::ParticleEmitter>();
  smoke->kind = engine::ParticleKind::Smoke;
  smoke->area = Vec3(0.f);
  smoke->rate = 90.f;  // one a frame of 1/60 s
  smoke->color = {1.f, 1.f, 1.f, 1.f};
  smoke->lifetime = 100.f;
  e_.runFrame(1.0 / 60.0);
  draw(1.f / 60.f);
  smoke->stop();
  const render::Pixels px = draw(0.f);
  render::writePng(shotPath("readability_edges_and_puff"), px);
  ASSERT_EQ(view_->scene().lastStats().particles, 1);
  EXPECT_TRUE(view_->scene().smoothed());

  // The box's slanted edges: pixels part box, part background, in the box's half of the frame.
  const double dark = relativeLuminance(px.at(5, 5));
  const double face = relativeLuminance(px.at(px.width / 2 - 187, px.height / 2));
  ASSERT_GT(face, dark + 0.3);
  int between = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width / 2; ++x) {
      const double l = relativeLuminance(px.at(x, y));
      if (l > dark + 0.05 && l < face - 0.05) ++between;
    }
  EXPECT_GT(between, 200) << "the box's edges are stairs of whole pixels";

  // The puff: bright in its middle, fading outwards, and nothing in the corners of its square.
  const engine::Camera& c = *engine::Camera::main();
  const float pxPerUnit =
      static_cast<float>(px.height) * 0.5f / std::tan(glm::radians(c.fieldOfView * 0.5f)) / 3.f;
  const int cx = px.width / 2 + static_cast<int>(0.9f * pxPerUnit), cy = px.height / 2;
  const int half = static_cast<int>(render::ParticleSim::sizeOf(engine::ParticleKind::Smoke).x *
                                    0.6f * pxPerUnit);
  const double middle = relativeLuminance(px.at(cx, cy));
  const double partWay = relativeLuminance(px.at(cx + half / 2, cy));
  EXPECT_GT(middle, 0.6);
  EXPECT_GT(partWay, dark + 0.02);
  EXPECT_LT(partWay, middle - 0.1);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      const int d = half * 8 / 10;
      EXPECT_LT(relativeLuminance(px.at(cx + sx * d, cy + sy * d)), dark + 0.01)
          << "a corner of the puff's square shows";
    }

  // An eye sweeping past at 30 units a second (as in the free fall) draws the puff out along
  // its way: wider than the spot was, no taller.
  cam.setPosition({0.5f, 0.f, 0.f});
  const render::Pixels swept = draw(1.f / 60.f);
  render::writePng(shotPath("readability_puff_swept"), swept);
  const int sx = cx - static_cast<int>(0.5f * pxPerUnit);
  EXPECT_GT(relativeLuminance(swept.at(sx + half * 3 / 2, cy)), dark + 0.05) << "no streak";
  EXPECT_LT(relativeLuminance(swept.at(sx, cy - half)), dark + 0.01) << "taller than a spot";
}

}  // namespace
}  // namespace rendertest
