#include "render/weapon_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/draw_list.h"
#include "game/content/data_file.h"
#include "game/content/weapon_content.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/shared/scene_numbers.h"
#include "render/combat_feedback.h"
#include "render/view_math.h"
#include "render/weapon_sounds.h"

namespace {

// Every weapon of the game's list is drawn and heard as itself, not as the fallback pistol.
TEST(WeaponLooks, EveryListedWeaponHasItsOwnLookAndShot) {
  game::WeaponContent content;
  std::string error;
  ASSERT_TRUE(game::loadWeaponContent(game::dataPath("weapons.json"), content, error)) << error;
  ASSERT_EQ(content.slots.size(), game::WeaponContent::kSlots);
  const render::WeaponLook& fallback = render::weaponLook("no such weapon");
  EXPECT_EQ(&fallback, &render::weaponLook("Pistol"));
  std::set<const render::WeaponLook*> seen;
  for (const kits::WeaponSlot& slot : content.slots) {
    SCOPED_TRACE(slot.name);
    const render::WeaponLook& look = render::weaponLook(slot.name);
    if (slot.name != "Pistol") {
      EXPECT_NE(&look, &fallback) << "drawn as the pistol";
    }
    EXPECT_TRUE(seen.insert(&look).second) << "shares its look";
    ASSERT_FALSE(look.parts.empty());
    // The muzzle lies ahead of the grip, at the front of the longest part.
    float front = 0.f;
    for (const render::WeaponPart& p : look.parts)
      front = std::max(front, p.center.z);
    EXPECT_GT(look.muzzle.z, front);
    EXPECT_EQ(look.scope, slot.name == "SniperRifle");
  }
}

TEST(WeaponLooks, ShotSoundsDifferByKindAndStayBelowFullScale) {
  using render::ShotKind;
  std::set<std::string> names;
  for (ShotKind k : {ShotKind::Pistol, ShotKind::Revolver, ShotKind::SubMachineGun,
                     ShotKind::Shotgun, ShotKind::Rifle, ShotKind::Sniper}) {
    const engine::AudioClip& clip = render::shotSound(k);
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(names.insert(clip.name).second);
    EXPECT_EQ(&clip, &render::shotSound(k));
    ASSERT_GT(clip.lengthSeconds(), 0.05f);
    float peak = 0.f;
    for (float s : clip.samples)
      peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.f);
  }
  // The rapid-fire guns' shots are short enough not to smear into each other.
  EXPECT_LT(render::shotSound(ShotKind::SubMachineGun).lengthSeconds(), 0.12f);
  EXPECT_GT(render::shotSound(ShotKind::Sniper).lengthSeconds(),
            render::shotSound(ShotKind::Pistol).lengthSeconds());
}

// Screen points (pixels, y down) all through the weapon's shapes, those in front of the eye.
std::vector<engine::Vec2> screenPoints(const render::WeaponLook& look, const engine::Mat4& pose,
                                       float width, float height) {
  const engine::Mat4 proj = render::projectionMatrix(render::handView({}), width / height) *
                            render::viewMatrix({{0.f, 0.f, 0.f}, engine::identityQuat()});
  std::vector<engine::Vec2> out;
  constexpr int kSteps = 8;
  for (const render::WeaponPart& p : look.parts) {
    const engine::Mat4 model = pose * glm::translate(engine::Mat4(1.f), p.center) *
                               glm::mat4_cast(engine::eulerToQuat(p.euler)) *
                               glm::scale(engine::Mat4(1.f), p.size);
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j)
        for (int k = 0; k <= kSteps; ++k) {
          const engine::Vec4 c =
              proj * model *
              engine::Vec4(engine::Vec3(i, j, k) / static_cast<float>(kSteps) - 0.5f, 1.f);
          if (c.w <= 0.01f) continue;
          out.push_back({(c.x / c.w * 0.5f + 0.5f) * width, (0.5f - c.y / c.w * 0.5f) * height});
        }
  }
  return out;
}

// Held at the hip no weapon lies under the Fire button; zoomed (over the sights, not through a
// scope) none covers what is just under the crosshair.
TEST(WeaponLooks, NoWeaponHidesTheFireButtonOrTheAimPoint) {
  constexpr float kW = 1280.f, kH = 720.f;
  game::resetGameStatics();
  engine::Engine e;
  e.makeCurrent();
  game::installGame(e, {});
  e.requireSystem<engine::InputSystem>().setScreenSize(1280, 720);
  e.loadSceneNow(game::kSceneGameplay);
  e.runFrame(1.0 / 60.0);
  engine::Rect fire{};
  for (const engine::UiDrawItem& item : engine::buildDrawList(e))
    if (item.object.name() == "FireBtn" && item.kind == engine::UiDrawItem::Kind::Image)
      fire = item.rect;
  ASSERT_GT(fire.width, 0.f) << "no Fire button on the HUD";
  // What a soldier aimed at shows below the crosshair at fighting range.
  const engine::Rect underAim{kW * 0.5f - 40.f, kH * 0.5f + 8.f, 80.f, 72.f};
  game::WeaponContent content;
  std::string error;
  ASSERT_TRUE(game::loadWeaponContent(game::dataPath("weapons.json"), content, error)) << error;
  for (const kits::WeaponSlot& slot : content.slots) {
    const render::WeaponLook& look = render::weaponLook(slot.name);
    for (const bool zoomed : {false, true}) {
      if (zoomed && look.scope) continue;  // the scope's view shows no gun
      render::CombatFeedback f;
      render::CombatSnapshot s;
      s.hasPlayer = s.armed = s.hasWeapon = true;
      s.weaponName = slot.name;
      s.slot = 0;
      s.zoomed = zoomed;
      f.update(s, 1.f / 60.f, kH, nullptr);
      const std::vector<engine::Vec2> points = screenPoints(look, f.weaponPose(), kW, kH);
      ASSERT_FALSE(points.empty());
      // The Fire button is round.
      const engine::Vec2 centre{fire.x + fire.width * 0.5f, fire.y + fire.height * 0.5f};
      const auto hides = [&](engine::Vec2 p) {
        return zoomed ? underAim.contains(p) : glm::distance(p, centre) < fire.width * 0.5f;
      };
      EXPECT_EQ(std::count_if(points.begin(), points.end(), hides), 0)
          << slot.name << (zoomed ? " covers the aim point" : " lies under the Fire button");
    }
  }
  game::resetGameStatics();
}

}  // namespace
