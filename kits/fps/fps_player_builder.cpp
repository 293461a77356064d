/*
 * Builds a player from its setup: a root with the input record, capsule, player, weapons and shot
 * feedback, and a camera child at eye height. Player and weapons share that camera as their view,
 * and the weapon callbacks pass shots and impacts to the feedback.
 */
#include "kits/fps/fps_player_builder.h"

#include "engine/core/engine.h"
#include "engine/physics/character_controller_component.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/shot_feedback.h"
#include "kits/fps/weapon_manager.h"

namespace kits {

engine::GameObject buildFpsPlayer(const FpsPlayerSetup& setup) {
  engine::Engine& e = engine::Engine::current();
  engine::Engine::BuildBatch batch(e);
  engine::GameObject root = e.createObject("Player", setup.parent);
  root.setTag("Player");
  root.setLayer(kPlayerLayer);
  root.setPosition(setup.position);
  if (setup.addInputRecord) setup.addInputRecord(root);
  auto* capsule = root.addComponent<engine::CharacterController>();
  capsule->radius = setup.capsuleRadius;
  capsule->height = setup.capsuleHeight;
  // Half the height puts the capsule's foot at the root's origin: height 2 gives a centre at 1.
  capsule->center = engine::Vec3(0.f, setup.capsuleHeight * 0.5f, 0.f);

  engine::GameObject camera = e.createObject("Camera", root);
  camera.setLocalPosition(engine::Vec3(0.f, setup.eyeHeight, 0.f));
  auto* look = camera.addComponent<MouseLook>();
  look->rotationX = setup.yaw;
  // FPSPlayer walks along the root's forward, so the root needs the starting yaw too.
  root.setLocalRotation(engine::angleAxis(setup.yaw, engine::kUp));

  auto* player = root.addComponent<FPSPlayer>();
  player->viewObject = camera;
  player->allowBulletTime = setup.allowBulletTime;
  auto* weapons = root.addComponent<WeaponManager>();
  weapons->slots = setup.slots;
  weapons->grenade = setup.grenade;
  weapons->viewObject = camera;
  // The callbacks test this Ref on each call, so a feedback component that is gone is skipped.
  engine::Ref<ShotFeedback> feedback(root.addComponent<ShotFeedback>());
  weapons->onFired = [feedback](int slot) {
    if (ShotFeedback* f = feedback.get()) f->recordShot(slot);
  };
  weapons->onImpact = [feedback](const ShotImpact& impact) {
    if (ShotFeedback* f = feedback.get()) f->recordImpact(impact);
  };
  return root;
}

}  // namespace kits
