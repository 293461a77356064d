/*
 * Holds three unrelated checks: how much of a UI item shows, which names SDL keys get, and how
 * many particles live at a given time.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/draw_list.h"
#include "render/particle_sim.h"
#include "render/sdl_key_names.h"
#include "render/ui_renderer.h"

namespace {

TEST(UiRenderer, FilledImagesShowTheirFillFromTheLeft) {
  engine::UiDrawItem item;
  item.rect = {10.f, 20.f, 200.f, 50.f};
  EXPECT_EQ(render::visibleRect(item), item.rect);
  item.filled = true;
  item.fillAmount = 0.25f;
  // A quarter of the 200 width is 50, and the left edge stays at x = 10.
  EXPECT_EQ(render::visibleRect(item), (engine::Rect{10.f, 20.f, 50.f, 50.f}));
  // An amount above 1 counts as full and doesn't widen the rect.
  item.fillAmount = 3.f;
  EXPECT_EQ(render::visibleRect(item), item.rect);
  // A text is never cut.
  item.kind = engine::UiDrawItem::Kind::Text;
  // The item is still marked filled, so an amount of 0 would leave no width if the kind weren't
  // looked at.
  item.fillAmount = 0.f;
  EXPECT_EQ(render::visibleRect(item), item.rect);
}

TEST(SdlKeyNames, MatchTheNamesTheInputSystemReads) {
  EXPECT_EQ(render::engineKeyName(SDLK_w), "w");
  EXPECT_EQ(render::engineKeyName(SDLK_7), "7");
  EXPECT_EQ(render::engineKeyName(SDLK_SPACE), "space");
  EXPECT_EQ(render::engineKeyName(SDLK_ESCAPE), "escape");
  EXPECT_EQ(render::engineKeyName(SDLK_LEFT), "left");
  EXPECT_EQ(render::engineKeyName(SDLK_UP), "up");
  EXPECT_EQ(render::engineKeyName(SDLK_F3), "f3");
  EXPECT_EQ(render::engineKeyName(SDLK_PRINTSCREEN), "");
}

TEST(ParticleSim, EmitsAtItsRateInsideItsAreaAndAgesOut) {
  engine::ParticleEmitter pe;
  pe.kind = engine::ParticleKind::Dust;
  pe.rate = 100.f;
  pe.lifetime = 1.f;
  pe.area = {2.f, 0.f, 2.f};
  const engine::Mat4 at = glm::translate(engine::Mat4(1.f), engine::Vec3(10.f, 0.f, 0.f));
  render::ParticleSim sim;
  for (int i = 0; i < 10; ++i)
    sim.step(pe, at, true, 0.05f);
  // Ten steps of 0.05 s make 0.5 s, and at 100 a second that is 50 particles, none of which has
  // yet reached its 1 s lifetime.
  EXPECT_EQ(sim.particles().size(), 50u);
  for (const render::Particle& p : sim.particles()) {
    // The area is 2 wide around x = 10, so 1.2 is its half width plus slack.
    EXPECT_NEAR(p.position.x, 10.f, 1.2f);
    EXPECT_NEAR(p.position.z, 0.f, 1.2f);
  }
  // Stopped, the emitter makes no new particles and the old ones die within their lifetime.
  for (int i = 0; i < 40; ++i)
    sim.step(pe, at, false, 0.05f);
  // Forty steps are 2 s, twice the lifetime.
  EXPECT_TRUE(sim.particles().empty());
}

}  // namespace
