/*
 * Builds one snapshot per call by finding the player in the running engine and reading its
 * components, then the soldiers, the indicator service and the health bar. A component that is
 * absent leaves its part of the snapshot at the defaults, and without a player nothing past that
 * first lookup is read. Only the shot records depend on earlier calls: the reader keeps the last
 * sequence number it saw and reports just the records above it.
 */
#include "app/combat_reader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/visual/camera.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/shared/constant.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/shot_feedback.h"
#include "kits/fps/weapon_manager.h"
#include "kits/indicator/offscreen_indicator_service.h"
#include "kits/indicator/screen_edge.h"

namespace app {

render::CombatSnapshot CombatReader::operator()(engine::Engine& e, float width, float height) {
  render::CombatSnapshot s;
  auto* fps = e.findObjectOfType<kits::FPSPlayer>();
  if (!fps) return s;
  s.hasPlayer = true;
  s.dead = fps->isDead();
  const engine::GameObject player = fps->gameObject();
  // Without a view object the player's own transform, camera and look component are used.
  const engine::GameObject view = fps->viewObject.valid() ? fps->viewObject : player;
  s.eye = view.position();
  s.view = view.rotation();
  if (auto* cam = view.getComponent<engine::Camera>()) s.fieldOfView = cam->fieldOfView;
  s.feet = player.position();
  // The floor of 1 avoids dividing by zero: 50 of 100 gives 0.5, while a maximum of 0 divides by
  // 1.
  s.health = fps->hitPoints / std::max(1.f, fps->maximumHitPoints);
  if (auto* weapons = player.getComponent<kits::WeaponManager>()) {
    s.armed = true;
    s.slot = weapons->currentSlot();
    if (const kits::WeaponSlot* w = weapons->currentWeapon()) {
      s.hasWeapon = true;
      s.weaponName = w->name;
      s.spread = w->spread;
    }
    s.reloading = weapons->isReloading();
    s.switching = weapons->isSwitching();
  }
  if (auto* look = view.getComponent<kits::MouseLook>())
    s.zoomed = look->fieldOfView < look->normalFieldOfView - 0.5f;
  if (auto* feedback = player.getComponent<kits::ShotFeedback>()) {
    // A new player (the level was loaded again) counts its records from the start.
    if (!(feedback->handleId() == feedback_)) {
      feedback_ = feedback->handleId();
      lastSequence_ = 0;
    }
    // With a last sequence of 7, records 6 to 9 add two shots, 8 and 9.
    for (const kits::ShotRecord& r : feedback->shots())
      if (r.sequence > lastSequence_) ++s.shotsFired;
    for (const kits::ImpactRecord& r : feedback->impacts())
      if (r.sequence > lastSequence_) s.impacts.push_back({r.point, r.normal, r.hurt, r.headShot});
    // Moves on only after both loops, since shots and impacts are compared with the same mark.
    lastSequence_ = feedback->lastSequence();
  }
  kits::ViewCamera cam;
  cam.position = s.eye;
  cam.rotation = s.view;
  cam.verticalFieldOfView = s.fieldOfView;
  cam.screen = {std::max(1.f, width), std::max(1.f, height)};
  // The soldiers holding their fire permission are the ones shooting now.
  for (game::TerroristAI* ai : e.findObjectsOfType<game::TerroristAI>())
    if (ai->CanFire && !ai->isDead && ai->muzzle.valid())
      s.shooterAngles.push_back(kits::placeIndicator(cam, ai->muzzle.position(), 0.f).angle);
  if (auto* indicators = e.findObjectOfType<kits::OffscreenIndicatorService>())
    for (const kits::OffscreenIndicator& i : indicators->indicators())
      if (!i.onScreen) s.offscreenArrows.push_back({i.position, i.angle});
  s.soundOn = game::Constant::IsSoundOn();
  if (auto* gc = e.findObjectOfType<game::GameplayController>(); gc && gc->PlayerHealthBar)
    s.healthBar = gc->PlayerHealthBar->gameObject();
  return s;
}

}  // namespace app
