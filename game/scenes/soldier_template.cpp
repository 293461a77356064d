/*
 * Describes the enemy soldier as objects built in code: an animator controller, a build function
 * for the soldier and one for its tracer. registerSoldierTemplates hands both build functions to
 * the engine under their template names and limits which layers the detector pairs with.
 * buildSoldier first makes the root and its children, then stores the finished parts in the
 * TerroristAI. The controller is built on first use and shared by the soldiers, while
 * setDetectorRadius changes one built soldier and finds its detector by child name.
 */
#include "game/scenes/soldier_template.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/skinned_mesh_renderer.h"
#include "game/enemies/damage.h"
#include "game/enemies/destroyed_timer.h"
#include "game/enemies/player_detector.h"
#include "game/enemies/terrorist_ai.h"
#include "game/figures/soldier_model.h"
#include "kits/fps/fps_player_builder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Indexed by hit number minus one, so it needs an entry for each of the three "Hitted_" states
// that soldierController builds.
constexpr float kHitReactionSeconds[] = {0.5f, 0.6f, 0.7f};
constexpr float kTracerSeconds = 0.1f;
// Cross-fades: a flinch snaps in, the way back to the blend eases.
constexpr float kIntoHitSeconds = 0.08f;
constexpr float kOutOfHitSeconds = 0.18f;

void shape(GameObject o, engine::MeshShape s, Vec3 size, Vec3 center, Vec4 color) {
  auto* mr = o.addComponent<engine::MeshRenderer>();
  mr->shape = s;
  mr->size = size;
  mr->center = center;
  mr->color = color;
}

// One flinch state, with n from 1 to 3. The exit time is a fraction of the state's length, so
// Hitted_2 plays its full 0.6 seconds and then fades back to "Locomotion" over 0.18 seconds. The
// transitions into hit states are added later by soldierController, once the list of states is
// complete.
engine::AnimState hitState(int n) {
  engine::AnimState s;
  s.name = "Hitted_" + std::to_string(n);
  s.length = kHitReactionSeconds[n - 1];
  engine::AnimTransition back;
  back.destination = "Locomotion";
  back.hasExitTime = true;
  back.exitTime = 1.f;
  back.duration = kOutOfHitSeconds;
  s.transitions.push_back(back);
  return s;
}

GameObject buildBullet() {
  GameObject o = engine::createObject("SoldierBullet");
  auto* line = o.addComponent<engine::LineRenderer>();
  // The line's points are relative to its object, so the tracer runs 3 units along the forward
  // axis of whatever rotation it is spawned with.
  line->local = true;
  line->start = Vec3(0.f);
  line->end = Vec3(0.f, 0.f, 3.f);
  line->width = 0.02f;
  line->color = {1.f, 0.85f, 0.4f, 1.f};
  o.addComponent<destroyedTimer>()->_timeToDestroy = kTracerSeconds;
  return o;
}

// The template's build function. Child names matter here: setDetectorRadius looks up "Detector" by
// name, so renaming it would leave the radius unchanged without an error.
GameObject buildSoldier() {
  GameObject root = engine::createObject("Soldier");
  auto* ai = root.addComponent<TerroristAI>();
  auto* agent = root.addComponent<engine::NavMeshAgent>();
  agent->setRadius(0.4f);
  agent->setHeight(1.8f);
  auto* voice = root.addComponent<engine::AudioSource>();
  voice->playOnAwake = false;
  auto* anim = root.addComponent<engine::Animator>();
  anim->setController(soldierController());

  GameObject model = engine::createObject("model", root);
  auto* body = model.addComponent<engine::SkinnedMeshRenderer>();
  body->model = soldierModel();
  body->animator = anim;
  // The rifle drawn is the model's, in its hands; this one only places the muzzle, where the
  // aiming pose holds the rifle's.
  GameObject gun = engine::createObject("gunModel", model);
  // With the muzzle's own offset this puts the shot's origin at z = 0.4 + 0.45 = 0.85 in the
  // model, well beyond the body capsule's radius of 0.35.
  gun.setLocalPosition({0.25f, 1.3f, 0.4f});
  // Ahead of the body capsule, so the soldier's own hit-boxes never block its shots.
  GameObject muzzle = engine::createObject("muzzle", gun);
  muzzle.setLocalPosition({0.f, 0.f, 0.45f});
  shape(muzzle, engine::MeshShape::Sphere, Vec3(0.15f), Vec3(0.f), {1.f, 0.8f, 0.3f, 1.f});

  GameObject bodyBox = engine::createObject("Body", root);
  bodyBox.setLayer(kSoldierHitBoxLayer);
  auto* bodyShape = bodyBox.addComponent<engine::CapsuleCollider>();
  bodyShape->radius = 0.35f;
  bodyShape->height = 1.5f;
  // The centre is half the height, which stands the capsule on the root's origin; change the two
  // together. The head sphere spans 1.45 to 1.85, so it meets the top of the body.
  bodyShape->center = {0.f, 0.75f, 0.f};
  bodyBox.addComponent<Damage>();

  GameObject head = engine::createObject("Head", root);
  head.setTag("Head");
  head.setLayer(kSoldierHitBoxLayer);
  head.setLocalPosition({0.f, 1.65f, 0.f});
  auto* headBox = head.addComponent<engine::SphereCollider>();
  headBox->radius = 0.2f;
  auto* headShot = head.addComponent<engine::AudioSource>();
  headShot->clip = "headshot";
  headShot->playOnAwake = false;
  auto* headDamage = head.addComponent<Damage>();
  headDamage->HeadShot = headShot;

  // Queries skip triggers: the detector never stops a bullet.
  GameObject detector = engine::createObject("Detector", root);
  detector.setLayer(kSoldierDetectorLayer);
  auto* sense = detector.addComponent<engine::SphereCollider>();
  sense->isTrigger = true;
  sense->radius = kDefaultDetectorRadius;
  sense->center = {0.f, 1.f, 0.f};
  detector.addComponent<PlayerDetector>();

  ai->agent = agent;
  ai->model = model;
  ai->gunModel = gun;
  ai->muzzle = muzzle;
  // The AI gets the tracer's template name, not an object, so buildBullet must be registered under
  // that same name.
  ai->BulletEffect = {kSoldierBulletTemplate};
  ai->animator = anim;
  ai->FireSound = "gunshot";
  ai->AlertDialogues = {"alert_1", "alert_2", "alert_3"};
  return root;
}

}  // namespace

// The function-local static builds the definition once, and later calls return the same pointer.
// It is const because the soldiers share it: a change for one would show on all of them.
std::shared_ptr<const engine::AnimatorDefinition> soldierController() {
  static const auto def = [] {
    auto d = std::make_shared<engine::AnimatorDefinition>();
    d->parameters.push_back({"State_ID", engine::AnimParamKind::Float, 0.f});
    engine::AnimLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Locomotion";
    engine::AnimState loco;
    loco.name = "Locomotion";
    loco.length = 2.f;
    loco.looping = true;
    loco.hasBlendTree = true;
    loco.blendTree.parameter = "State_ID";
    // The numbers are positions on the State_ID axis, so a value of 1.5 lies halfway between walk
    // and run.
    loco.blendTree.motions = {{"idle", 0.f}, {"walk", 1.f}, {"run", 2.f}, {"fire", 3.f}};
    layer.states.push_back(loco);
    for (int n = 1; n <= 3; ++n) {
      // Parameter, state and transition are tied together only by this string, so the spelling
      // must be the same here, in hitState and in the loop below.
      d->parameters.push_back({"Hitted_" + std::to_string(n), engine::AnimParamKind::Trigger, 0.f});
      layer.states.push_back(hitState(n));
    }
    // From locomotion and from every hit state, never from "Dead": a soldier killed outright
    // still gets its hit trigger after "Dead" starts and must stay dead on screen. A new hit
    // restarts the reaction.
    for (engine::AnimState& from : layer.states)
      for (int n = 1; n <= 3; ++n) {
        std::string trigger = "Hitted_" + std::to_string(n);
        engine::AnimTransition t;
        t.destination = trigger;
        t.duration = kIntoHitSeconds;
        t.conditions.push_back({trigger, engine::AnimConditionMode::If, 0.f});
        from.transitions.push_back(t);
      }
    // Added after the loop above, which is what keeps it free of outgoing transitions. No
    // transition leads to it either, so it has to be entered by name.
    engine::AnimState dead;
    dead.name = "Dead";
    dead.length = 1.f;
    layer.states.push_back(dead);
    d->layers.push_back(layer);
    return std::shared_ptr<const engine::AnimatorDefinition>(std::move(d));
  }();
  return def;
}

void registerSoldierTemplates(engine::Engine& e) {
  e.registerTemplate(kSoldierTemplate, buildSoldier);
  e.registerTemplate(kSoldierBulletTemplate, buildBullet);
  // Without a physics system the templates are still registered. With one, each layer is set
  // explicitly, so the detector layer pairs with the player's and is switched off for the rest,
  // itself included.
  if (auto* physics = e.system<engine::PhysicsSystem>()) {
    for (int layer = 0; layer < engine::kLayerCount; ++layer)
      physics->world().setLayerCollision(kSoldierDetectorLayer, layer, layer == kits::kPlayerLayer);
  }
}

// Does nothing when the object has no "Detector" child or that child has no sphere, so it can be
// called on an object that is not a soldier.
void setDetectorRadius(GameObject soldier, float radius) {
  GameObject detector = soldier.findChild("Detector");
  if (!detector.valid()) return;
  if (auto* sense = detector.getComponent<engine::SphereCollider>()) {
    sense->radius = radius;
    // Must follow the assignment, so that the collider's shape is rebuilt from the new radius.
    sense->refreshShape();
  }
}

}  // namespace game
