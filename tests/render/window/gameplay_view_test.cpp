// The gameplay scene as a player sees it in a real (virtual) window: the crosshair, the weapon in
// the hand, its muzzle flash after a shot, a hit on a soldier in the sights, a world with no
// void behind its edge, HUD texts that stand out of the brightest sky and a crosshair that shows
// on sky and sand alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/combat_reader.h"
#include "contrast.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/draw_list.h"
#include "engine/visual/camera.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/gun_data_manager.h"
#include "game/player/input_control.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/level_soldiers.h"
#include "game/scenes/scene_list.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/weapon_manager.h"
#include "render/game_view.h"
#include "render/gl.h"
#include "render/screenshot.h"
#include "render/window.h"
#include "xvfb_display.h"

namespace rendertest {
namespace {

using engine::GameObject;
using engine::Vec3;

std::string shotPath(const std::string& name) {
  return std::string(COMMANDO_SHOT_DIR) + "/" + name + ".png";
}

int luminance(const uint8_t* p) {
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

// Pixels in the rectangle (fractions of the frame) that pass.
template <typename Pass>
int countIn(const render::Pixels& px, float x0, float y0, float x1, float y1, Pass pass) {
  int n = 0;
  for (int y = static_cast<int>(y0 * px.height); y < static_cast<int>(y1 * px.height); ++y)
    for (int x = static_cast<int>(x0 * px.width); x < static_cast<int>(x1 * px.width); ++x)
      if (pass(px.at(x, y))) ++n;
  return n;
}

bool flashColoured(const uint8_t* p) {
  return p[0] > 235 && p[1] > 180 && p[0] >= p[2] + 30;
}

class GameplayViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!display_.start(COMMANDO_XVFB, &why)) {
      std::printf("skipping: Xvfb unusable: %s\n", why.c_str());
      GTEST_SKIP() << "Xvfb unusable: " << why;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    e_.makeCurrent();
    game::resetGameStatics();
    game::installGame(e_, game::GameSetup{});
    window_ = render::Window::open(render::WindowConfig{}, &why);
    ASSERT_TRUE(window_) << why;
    view_ = std::make_unique<render::GameView>(*window_);
    view_->setCombatSource(app::CombatReader{});
    view_->pumpEvents(e_);
    engine::PrefsStore::setInt("TotalLevels", 1);
    engine::PrefsStore::setInt("SelectedLevel", 0);
    e_.loadSceneNow(game::kSceneGameplay);
    frames(2);
    auto* gc = e_.findObjectOfType<game::GameplayController>();
    ASSERT_NE(gc, nullptr);
    gc->_levelObjectivePanel.setActive(false);
  }
  void TearDown() override {
    view_.reset();
    window_.reset();
    game::resetGameStatics();
  }

  render::Pixels frames(int count) {
    render::Pixels px;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(view_->pumpEvents(e_));
      e_.runFrame(1.0 / 60.0);
      view_->drawFrame(e_, 1.f / 60.f);
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      if (i + 1 == count) px = render::readBackBuffer(window_->width(), window_->height());
      view_->swap();
    }
    return px;
  }

  GameObject soldier(int k) {
    auto* gc = e_.findObjectOfType<game::GameplayController>();
    GameObject marker = gc->AllLevels[0].LevelObj.findChild("Soldiers");
    return marker.requireComponent<game::LevelSoldiers>().soldiers.at(static_cast<size_t>(k));
  }

  // Turns the player's body and view so the screen centre lies on that point.
  void aimAt(Vec3 point) {
    GameObject view = e_.find("Player/Main Camera");
    const Vec3 to = point - view.position();
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    view.parent().setLocalRotation(engine::angleAxis(yaw, engine::kUp));
    view.setLocalRotation(engine::angleAxis(-pitch, engine::kRight));
  }

  game::InputControl& input() { return *e_.findObjectOfType<game::InputControl>(); }

  // Turns the view up (positive) or down by `pitch` degrees.
  void lookUp(float pitch) {
    e_.find("Player/Main Camera").setLocalRotation(engine::angleAxis(-pitch, engine::kRight));
  }

  XvfbDisplay display_;
  engine::Engine e_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GameView> view_;
};

TEST_F(GameplayViewTest, CrosshairWeaponAndMuzzleFlashAfterAShot) {
  render::Pixels idle = frames(3);
  render::writePng(shotPath("gameplay_idle"), idle);
  ASSERT_TRUE(view_->combat().hasPlayer());
  // The crosshair: its right arm, white, a few pixels out from the centre.
  const int gap = static_cast<int>(view_->combat().crosshairGap());
  const int cx = idle.width / 2, cy = idle.height / 2;
  int white = 0;
  for (int x = cx + gap + 2; x < cx + gap + 10; ++x)
    if (luminance(idle.at(x, cy)) > 220) ++white;
  EXPECT_GE(white, 5) << "no crosshair arm right of the centre";
  // The weapon: dark shapes in the lower right, next to nothing alike in the lower left.
  auto dark = [](const uint8_t* p) { return luminance(p) < 70; };
  const int gunRight = countIn(idle, 0.55f, 0.6f, 0.8f, 1.f, dark);
  const int gunLeft = countIn(idle, 0.2f, 0.6f, 0.45f, 1.f, dark);
  EXPECT_GT(gunRight, 3000);
  EXPECT_LT(gunLeft, gunRight / 4);
  EXPECT_GT(view_->scene().lastStats().weaponParts, 0);
  EXPECT_EQ(countIn(idle, 0.5f, 0.5f, 1.f, 1.f, flashColoured), 0);
  // No void: the sky covers every pixel the world leaves, so the clear colour shows nowhere,
  // and below the horizon lies ground or haze, never the sky's blue.
  EXPECT_GT(view_->scene().lastStats().skies, 0);
  const engine::Vec4 bg = engine::Camera::main()->background;
  const int r = static_cast<int>(bg.r * 255.f + 0.5f), g = static_cast<int>(bg.g * 255.f + 0.5f),
            b = static_cast<int>(bg.b * 255.f + 0.5f);
  EXPECT_EQ(countIn(idle, 0.f, 0.f, 1.f, 1.f,
                    [&](const uint8_t* p) {
                      return std::abs(p[0] - r) <= 1 && std::abs(p[1] - g) <= 1 &&
                             std::abs(p[2] - b) <= 1;
                    }),
            0);
  EXPECT_EQ(countIn(idle, 0.f, 0.56f, 1.f, 1.f,
                    [](const uint8_t* p) { return p[2] > p[0] + 25 && p[2] > 150; }),
            0);

  input().Fire_UI(true);
  render::Pixels shot = frames(1);
  input().Fire_UI(false);
  render::writePng(shotPath("gameplay_shot"), shot);
  EXPECT_TRUE(view_->scene().lastStats().muzzleFlash);
  EXPECT_GT(countIn(shot, 0.5f, 0.5f, 1.f, 1.f, flashColoured), 150);
  // A few frames on the flash is gone again.
  render::Pixels after = frames(8);
  EXPECT_EQ(countIn(after, 0.5f, 0.5f, 1.f, 1.f, flashColoured), 0);
}

TEST_F(GameplayViewTest, ASoldierUnderTheCrosshairIsHitAndTheMarkerShows) {
  GameObject target = soldier(0);
  aimAt(target.position() + Vec3(0.f, 1.1f, 0.f));
  render::Pixels aimed = frames(2);
  render::writePng(shotPath("gameplay_aimed"), aimed);
  auto* ai = target.getComponent<game::TerroristAI>();
  ASSERT_NE(ai, nullptr);
  const float before = ai->Health;
  input().Fire_UI(true);
  bool marker = false;
  for (int i = 0; i < 40 && !marker; ++i) {
    render::Pixels px = frames(1);
    if (view_->combat().hitMarkerAge() >= 0.f) {
      marker = true;
      render::writePng(shotPath("gameplay_hit"), px);
      // One stroke of the marker, out along the diagonal from the centre.
      const int c = px.width / 2, m = px.height / 2;
      int bright = 0;
      for (int d = 9; d < 14; ++d)
        if (luminance(px.at(c + d, m + d)) > 200) ++bright;
      EXPECT_GE(bright, 2);
      EXPECT_FALSE(view_->combat().bursts().empty()) << "nothing flies off where the bullet hit";
    }
  }
  input().Fire_UI(false);
  EXPECT_TRUE(marker);
  EXPECT_LT(ai->Health, before);
}

TEST_F(GameplayViewTest, ScopeWhenZoomedWithTheSniperRifleAndRedEdgeTowardTheShooter) {
  auto* weapons = e_.findObjectOfType<kits::WeaponManager>();
  ASSERT_NE(weapons, nullptr);
  weapons->slots.at(7).owned = true;
  weapons->slots.at(7).clip = 5;
  e_.findObjectOfType<game::GunDataManager>()->startRoutine(weapons->selectWeaponRoutine(7));
  frames(40);
  ASSERT_EQ(weapons->currentSlot(), 7);
  input().Zoom_UI(true);
  render::Pixels scoped = frames(3);
  render::writePng(shotPath("gameplay_scope"), scoped);
  EXPECT_TRUE(view_->combat().scoped());
  auto black = [](const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; };
  // Black outside the lens (a corner), the world inside it (beside the reticle).
  EXPECT_GT(countIn(scoped, 0.f, 0.f, 0.1f, 0.15f, black), 10000);
  EXPECT_EQ(countIn(scoped, 0.45f, 0.4f, 0.48f, 0.45f, black), 0);
  EXPECT_EQ(view_->scene().lastStats().weaponParts, 0);  // no gun in front of the scope
  input().Zoom_UI(false);
  frames(2);

  // A soldier to the player's right fires: the right edge reddens, the left one does not.
  GameObject player = e_.find("Player");
  GameObject shooter = soldier(0);
  shooter.setPosition(player.position() + Vec3(12.f, 0.f, 0.f));
  auto* ai = &shooter.requireComponent<game::TerroristAI>();
  ai->CanFire = true;
  e_.findObjectOfType<kits::FPSPlayer>()->applyDamage(10.f);
  render::Pixels hurt = frames(1);
  ai->CanFire = false;
  render::writePng(shotPath("gameplay_hurt"), hurt);
  auto red = [](const uint8_t* p) { return p[0] > 120 && p[0] > 2 * p[1] + 20 && p[0] > 2 * p[2]; };
  const int right = countIn(hurt, 0.96f, 0.3f, 1.f, 0.7f, red);
  const int left = countIn(hurt, 0.f, 0.3f, 0.04f, 0.7f, red);
  EXPECT_GT(right, 2000);
  EXPECT_LT(left, right / 10);
  // No full-screen wash: the middle of the view keeps its colours.
  EXPECT_LT(countIn(hurt, 0.3f, 0.2f, 0.7f, 0.45f, red), 100);
}

TEST_F(GameplayViewTest, HudTextsStandOutOfTheBrightestSky) {
  // A white sky is brighter than any the levels have; the view turned up puts it behind the
  // HUD's texts.
  engine::Camera::main()->background = {1.f, 1.f, 1.f, 1.f};
  lookUp(40.f);
  const render::Pixels px = frames(2);
  render::writePng(shotPath("readability_hud_on_white_sky"), px);
  int checked = 0;
  for (const engine::UiDrawItem& item : engine::buildDrawList(e_)) {
    if (item.kind != engine::UiDrawItem::Kind::Text || item.block.lines.empty() ||
        item.color.a < 0.5f || item.rect.y > px.height * 0.35f)
      continue;
    const uint8_t c[3] = {static_cast<uint8_t>(item.color.r * 255.f),
                          static_cast<uint8_t>(item.color.g * 255.f),
                          static_cast<uint8_t>(item.color.b * 255.f)};
    EXPECT_GE(textContrast(px, item.rect, relativeLuminance(c)), 4.5)
        << item.object.path() << " \"" << item.text << "\"";
    ++checked;
  }
  EXPECT_GE(checked, 3) << "the HUD's texts were not found";
}

TEST_F(GameplayViewTest, TheCrosshairShowsOnSkyAndOnSand) {
  for (const float pitch : {35.f, -35.f}) {
    lookUp(pitch);
    const render::Pixels px = frames(2);
    render::writePng(
        shotPath(pitch > 0 ? "readability_crosshair_sky" : "readability_crosshair_sand"), px);
    ASSERT_TRUE(view_->combat().hasPlayer());
    const int gap = static_cast<int>(view_->combat().crosshairGap());
    const int cx = px.width / 2, cy = px.height / 2;
    // Along the right arm: its brightest and darkest pixels across it, against the backdrop
    // beyond its reach.
    double lightest = 0.0, darkest = 1.0;
    for (int x = cx + gap + 3; x < cx + gap + 9; ++x)
      for (int y = cy - 3; y <= cy + 3; ++y) {
        const double l = relativeLuminance(px.at(x, y));
        lightest = std::max(lightest, l);
        darkest = std::min(darkest, l);
      }
    std::vector<double> backdrop;
    for (int x = cx + gap + 3; x < cx + gap + 9; ++x)
      for (int y : {cy - 10, cy - 9, cy + 9, cy + 10})
        backdrop.push_back(relativeLuminance(px.at(x, y)));
    const double behind = median(backdrop);
    // The dark rim carries it on light ground, the white core on dark; either way it must
    // stand out well.
    EXPECT_GE(std::max(contrast(lightest, behind), contrast(darkest, behind)), 5.5)
        << (pitch > 0 ? "on the sky" : "on the sand");
  }
}

}  // namespace
}  // namespace rendertest
