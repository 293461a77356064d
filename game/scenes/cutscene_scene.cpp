/*
 * Builds the boarding and parachute cutscene in two stages. prepareCutScene loads the content file
 * and bakes a small navmesh into a payload; buildCutScene then turns that payload into the ground,
 * the canvas, the boarding walk and the jump points, and wires them to CutSceneController. The
 * jump helicopter is not placed at build time but registered as a template, whose factory finds
 * the canvas by name to connect the boost button. Several objects are reached by child index, tag
 * or name, so creation order and spelling are part of the contract.
 */
#include "game/scenes/cutscene_scene.h"
#include "game/scenes/terrain_builder.h"

#include <iostream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_scene_bake.h"
#include "engine/nav/scene_payload.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "game/content/cutscene_content.h"
#include "game/content/data_file.h"
#include "game/cutscenes/cut_scene_controller.h"
#include "game/cutscenes/helicopter_flight.h"
#include "game/cutscenes/npc_player_move.h"
#include "game/cutscenes/removeable_script.h"
#include "game/figures/commando_figures.h"
#include "game/figures/helicopter_model.h"
#include "game/figures/shape_builder.h"
#include "game/scenes/widget_builder.h"
#include "kits/touch/virtual_button.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

// Carries the result of prepareCutScene to buildCutScene. When error is set the navmesh was never
// baked, so error has to be checked before anything else is used.
struct PreparedCutScene : engine::NavScenePayload {
  CutsceneContent content;
  std::string error;  // what was wrong with the file; empty when the content is good
};

// Half extents of the walkable pad around the boarding walk: the walk is all that needs a
// navmesh, and a small pad bakes fast.
constexpr Vec3 kPadHalf{30.f, 0.5f, 30.f};

// Makes a controller with a single looping "Idle" state and no transitions. The named Bool
// parameters, all starting at 0, exist so that scripts have something to set and read.
std::shared_ptr<const engine::AnimatorDefinition> controllerWith(
    std::initializer_list<const char*> bools) {
  auto def = std::make_shared<engine::AnimatorDefinition>();
  for (const char* name : bools)
    def->parameters.push_back({name, engine::AnimParamKind::Bool, 0.f});
  engine::AnimLayer layer;
  layer.name = "Base";
  layer.states.push_back({});
  layer.states.back().name = "Idle";
  layer.states.back().looping = true;
  def->layers.push_back(std::move(layer));
  return def;
}

engine::Animator* animator(GameObject o, std::initializer_list<const char*> bools) {
  auto* a = o.addComponent<engine::Animator>();
  a->setController(controllerWith(bools));
  return a;
}

GameObject mesh(const std::string& name, GameObject parent, engine::MeshShape shape, Vec3 size,
                engine::Vec4 color, Vec3 localPosition = Vec3(0.f)) {
  return shapeObject(name, parent, shape, size, color, localPosition);
}

// With an empty parent the object is a root, so localPosition is then its world position.
GameObject camera(const std::string& name, GameObject parent, Vec3 localPosition) {
  GameObject o = engine::createObject(name, parent);
  o.setLocalPosition(localPosition);
  o.addComponent<engine::Camera>();
  return o;
}

// A camera behind and above a falling figure; with the cutscene cameras hidden at the hand-over,
// the scene shows the jump through these.
void followCamera(GameObject figure) {
  // The pitch nearly matches the offset: 25 degrees over 12 units drops about 5.6 of the 6 units
  // of height, so the view centre passes about 0.4 above the figure's origin. Change both
  // together.
  GameObject cam = camera("FollowCamera", figure, {0.f, 6.f, -12.f});
  cam.setLocalEulerAngles({25.f, 0.f, 0.f});
}

// A canopy of panels over the figure, with the lines that hold it.
void canopy(GameObject parachute) {
  constexpr Vec3 kTop{0.f, 6.4f, 0.f};
  mesh("Canopy", parachute, engine::MeshShape::Sphere, {7.f, 2.f, 4.6f}, {0.8f, 0.35f, 0.1f, 1.f},
       kTop);
  // Narrower than the canopy but slightly taller and deeper (2.1 against 2, 4.7 against 4.6), so
  // it shows as a stripe instead of sharing the canopy's surface.
  mesh("Panel", parachute, engine::MeshShape::Sphere, {2.4f, 2.1f, 4.7f}, {0.9f, 0.8f, 0.6f, 1.f},
       kTop + Vec3(0.f, 0.02f, 0.f));
  // Four x values times two z values give eight lines, Line0 to Line7.
  int n = 0;
  for (float x : {-3.2f, -1.2f, 1.2f, 3.2f})
    for (float z : {-1.6f, 1.6f}) {
      GameObject line = engine::createObject("Line" + std::to_string(n++), parachute);
      auto* l = line.addComponent<engine::LineRenderer>();
      l->start = {x, 5.7f, z};
      // The lines gather at two points, one on each side of the figure: those from x = -3.2 and
      // -1.2 end at -0.2, the others at 0.2.
      l->end = {x < 0.f ? -0.2f : 0.2f, 0.55f, 0.f};
      l->width = 0.02f;
      l->color = {0.15f, 0.15f, 0.12f, 1.f};
    }
}

// The jump helicopter. Children by index: 0 the body, 1 the commando in the door (tagged
// "Flyer"; it becomes the free-falling figure), 2 the commando's seated look, hidden at the
// free fall. The commando's children: 0 the free-fall figure, 1 the figure under the parachute
// (its child 0 is the figure that lands), then its camera.
GameObject buildFlyHelicopter() {
  // Runs as the factory of kFlyHelicopterTemplate, so it must build a complete tree each time and
  // may not rely on objects from an earlier copy.
  GameObject heli = engine::createObject("FlyHelicopter");
  heli.setTag("helicop");
  buildHelicopterBody(heli);
  auto* rotorSound = heli.addComponent<engine::AudioSource>();
  rotorSound->clip = "helicopter";
  rotorSound->loop = true;

  GameObject commando = engine::createObject("Commando", heli);
  commando.setTag("Flyer");
  commando.setLocalPosition({1.9f, 1.f, 0.f});
  commando.addComponent<engine::Animator>()->setController(doorJumperController());
  commando.addComponent<engine::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
  // Starts disabled because the commando is still sitting in the door. The second
  // RemoveableScript, on the parachute, is enabled but waits on an inactive object.
  commando.addComponent<RemoveableScript>()->setEnabled(false);

  // Air rushing past once the fall has speed.
  GameObject freeFall = engine::createObject("FreeFall", commando);
  auto* streaks = freeFall.addComponent<engine::ParticleEmitter>();
  streaks->kind = engine::ParticleKind::Dust;
  streaks->rate = 60.f;
  streaks->area = {5.f, 8.f, 5.f};
  streaks->color = {1.f, 1.f, 1.f, 0.6f};
  streaks->lifetime = 1.5f;
  freeFall.setActive(false);

  // Created right after FreeFall so that it is the commando's child 1; anything added before it
  // would shift the index.
  GameObject parachute = engine::createObject("Parachute", commando);
  parachute.setTag("Flyer");
  // A height of 1.8 around the origin puts the bottom at -0.9, which is the figure's offset below;
  // the two must change together.
  parachute.addComponent<engine::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
  // Within this tree the parachute gets its own Rigidbody, while the commando is given only a
  // collider.
  auto* body = parachute.addComponent<engine::Rigidbody>();
  body->mass = 80.f;
  body->drag = RemoveableScript::kNormalDrag;
  parachute.addComponent<RemoveableScript>();
  // Feet at the bottom of the collider.
  GameObject figure = engine::createObject("Commando", parachute);
  figure.setLocalPosition({0.f, -0.9f, 0.f});
  auto* landing = figure.addComponent<engine::Animator>();
  landing->setController(parachutistController());
  // Off from the start, so the parachutist's animation waits until something enables it.
  landing->setEnabled(false);
  // The second argument is the object that carries the Animator: here the figure itself, for the
  // body in the door its parent, the commando.
  addCommandoBody(figure, figure);
  canopy(parachute);
  followCamera(parachute);
  // Hides the figure, canopy, physics body and follow camera in one step; it comes last, once the
  // subtree is complete.
  parachute.setActive(false);
  followCamera(commando);
  // Sitting in the door, facing out.
  GameObject inDoor = engine::createObject("Body", commando);
  // In helicopter space this is x = 1.9 - 0.35 = 1.55, the same x at which buildBoarding puts its
  // door.
  inDoor.setLocalPosition({-0.35f, -0.6f, 0.f});
  inDoor.setLocalEulerAngles({0.f, 90.f, 0.f});
  addCommandoBody(inDoor, commando);

  // The jump light by the door, off once the commando has gone.
  mesh("JumpLight", heli, engine::MeshShape::Sphere, Vec3(0.2f), {0.2f, 0.95f, 0.3f, 1.f},
       {1.45f, 3.2f, -1.2f});

  // The boost control is scene content that outlives no copy but this one.
  GameObject canvas = engine::find("Canvas");
  // The canvas has to exist before the template is instantiated. Without it, or without the
  // button, the helicopter is still built but boost stays unconnected.
  GameObject boostBtn = canvas.valid() ? canvas.findChild("BoostBtn") : GameObject();
  if (auto* b = boostBtn.valid() ? boostBtn.getComponent<kits::VirtualButton>() : nullptr) {
    // One binding serves the press and one the release, each leaving the other's argument empty.
    // The target is this copy's own parachute.
    b->bind(parachute, "OnPointerDown", true, engine::Arg());
    b->bind(parachute, "OnPointerUp", engine::Arg(), true);
  }
  return heli;
}

void buildGround(const CutsceneContent& c) {
  buildSunAndTerrain(c.terrainSize, {0.42f, 0.55f, 0.3f, 1.f});
}

// The objects buildBoarding hands back so that the caller can wire the controller.
struct Boarding {
  GameObject helicopter, helicopterCamera, startCamera;
};

// fadeImage is passed on to the walking figure's script, so the canvas must have been built before
// this is called.
Boarding buildBoarding(const CutsceneContent& c, GameObject fadeImage) {
  Boarding b;
  b.helicopter = engine::createObject("Helicopter");
  b.helicopter.setPosition(c.helicopter);
  b.helicopter.setEulerAngles({0.f, c.helicopterYaw, 0.f});
  buildHelicopterBody(b.helicopter);
  animator(b.helicopter, {"flyNow"});
  b.helicopter.addComponent<HelicopterFlight>();
  auto* rotorSound = b.helicopter.addComponent<engine::AudioSource>();
  rotorSound->clip = "helicopter";
  rotorSound->loop = true;
  GameObject door = mesh("Door", b.helicopter, engine::MeshShape::Box, {0.1f, 2.f, 1.6f},
                         {0.25f, 0.3f, 0.18f, 1.f}, {1.55f, 1.4f, 0.f});
  door.setTag("doorOpen");
  // The door's animator has no parameters and starts disabled, so the door stays as placed until
  // it is enabled.
  animator(door, {})->setEnabled(false);
  // The seated double of the walking figure, hidden for now. NPCPlayerMove receives it as player2
  // through a lookup by this name.
  GameObject aboard = engine::createObject("Player2", b.helicopter);
  aboard.setLocalPosition({0.9f, 0.55f, 0.f});
  aboard.setLocalEulerAngles({0.f, 90.f, 0.f});
  aboard.addComponent<engine::Animator>()->setController(posedController("seated"));
  addCommandoBody(aboard, aboard);
  aboard.setActive(false);
  b.helicopterCamera = camera("HelicopterCamera", b.helicopter, {0.f, 6.f, -18.f});
  // The target is a world position, so the helicopter must already be placed and turned and the
  // camera parented to it.
  b.helicopterCamera.lookAt(c.helicopter + Vec3(0.f, 2.f, 0.f));
  b.helicopterCamera.setActive(false);

  b.startCamera = camera("StartCamera", {}, c.figureStart + Vec3(-8.f, 3.f, -6.f));
  b.startCamera.lookAt(c.helicopter);

  GameObject stop = engine::createObject("StopAgent");
  stop.setTag("stopeAgent");
  // Raised by 1 because the box is 2 high: it then reaches from the height of stopAt to 2 above
  // it.
  stop.setPosition(c.stopAt + Vec3(0.f, 1.f, 0.f));
  auto* wall = stop.addComponent<engine::BoxCollider>();
  wall->size = {6.f, 2.f, 0.5f};
  wall->isStatic = true;

  GameObject target = engine::createObject("WalkTarget");
  target.setPosition(c.walkTarget);

  GameObject figure = engine::createObject("Player1");
  figure.setPosition(c.figureStart);
  figure.addComponent<engine::Animator>()->setController(walkerController());
  addCommandoBody(engine::createObject("Body", figure), figure);
  auto* feel = figure.addComponent<engine::CapsuleCollider>();
  // A trigger only senses overlaps, such as with the StopAgent box; moving the figure is left to
  // the NavMeshAgent.
  feel->isTrigger = true;
  // Half of the 1.8 height, so the capsule runs from the feet at the object's origin up to 1.8.
  feel->center = {0.f, 0.9f, 0.f};
  feel->radius = 0.4f;
  feel->height = 1.8f;
  // The agent can walk only where the navmesh from padGeometry reaches, so the start and the walk
  // target both have to lie on that pad.
  figure.addComponent<engine::NavMeshAgent>();
  auto* move = figure.addComponent<NPCPlayerMove>();
  move->target = target;
  move->player1 = figure;
  move->player2 = b.helicopter.findChild("Player2");
  move->helicopter = b.helicopter;
  move->helicopterCamera = b.helicopterCamera;
  move->fadeImage = fadeImage;
  move->startCamera = b.startCamera;
  return b;
}

kits::VirtualButton* touchButton(const std::string& name, GameObject parent, engine::Vec2 anchor,
                                 engine::Vec2 position, float size, const std::string& caption) {
  GameObject o = ui::widget(name, parent, anchor, position, {size, size});
  auto* img = o.addComponent<engine::Image>();
  img->color = {0.1f, 0.1f, 0.1f, 0.45f};
  // The plate is left out of UI raycasts; presses are the business of the VirtualButton on the
  // same object.
  img->raycastTarget = false;
  ui::label("Text", o, {0.5f, 0.5f}, {0.f, 0.f}, {size, size * 0.5f}, caption, 32);
  return o.addComponent<kits::VirtualButton>();
}

// Children of "Canvas" by index: 0 jump, 1 open parachute, 2 boost, 3 skip, 4 the panel shown
// after the level-0 landing, 5 the fade overlay.
GameObject buildCanvas(CutSceneController& csc) {
  // The order of creation below fixes the child indices listed above, so a new widget belongs
  // after the fade overlay.
  GameObject canvas = engine::createObject("Canvas");
  auto* c = canvas.addComponent<engine::Canvas>();
  c->referenceWidth = 1920.f;
  c->referenceHeight = 1080.f;
  // Halfway between 0 and 1, so width and height weigh equally when the layout is scaled.
  c->matchWidthOrHeight = 0.5f;
  // The buttons call the controller's methods by name, so renaming jumpNow, openParachuteButton or
  // SkipButton there means changing the strings here.
  GameObject self = csc.gameObject();
  constexpr engine::Vec2 kBottomRight{1.f, 1.f};
  csc.jumpButton = ui::button("JumpBtn", canvas, kBottomRight, {-250.f, -200.f}, {300.f, 140.f},
                              "Jump", self, "jumpNow")
                       ->gameObject();
  // Has the same corner, offset and size as the jump button, so the two must not be shown
  // together.
  csc.openParachuteBtn = ui::button("OpenParachuteBtn", canvas, kBottomRight, {-250.f, -200.f},
                                    {300.f, 140.f}, "Open parachute", self, "openParachuteButton")
                             ->gameObject();
  csc.boost =
      touchButton("BoostBtn", canvas, kBottomRight, {-200.f, -220.f}, 240.f, "Boost")->gameObject();
  csc.skipButton = ui::button("SkipBtn", canvas, {1.f, 0.f}, {-160.f, 80.f}, {240.f, 100.f}, "Skip",
                              self, "SkipButton")
                       ->gameObject();
  GameObject landed = ui::fullScreenPanel("LandedPanel", canvas, {0.f, 0.f, 0.f, 0.55f});
  ui::label("Title", landed, {0.5f, 0.4f}, {0.f, 0.f}, {1200.f, 100.f},
            "You have landed in the enemy area", 56);
  // Continue runs the same SkipButton method as the skip button, so leaving after the landing and
  // skipping share one path.
  ui::button("ContinueBtn", landed, {0.5f, 0.6f}, {0.f, 0.f}, {360.f, 120.f}, "Continue", self,
             "SkipButton");
  GameObject fade = ui::widget("FadeImage", canvas, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
  // The zero size given above is only a placeholder; stretch makes the overlay fill the canvas.
  fade.requireComponent<engine::RectTransform>().stretch();
  auto* black = fade.addComponent<engine::Image>();
  // Fully transparent and ignored by raycasts, so the overlay can stay active from the start
  // without covering the buttons or taking their presses.
  black->color = {0.f, 0.f, 0.f, 0.f};
  black->raycastTarget = false;
  animator(fade, {"fade"});
  csc.fadeImage = fade;
  // The controller shows these when their moment comes; skip stays hidden unless it shows it.
  for (GameObject o : {csc.jumpButton, csc.openParachuteBtn, csc.boost, csc.skipButton, landed})
    o.setActive(false);
  return canvas;
}

// Centres the pad halfway between the figure's start and the helicopter. It reaches 30 units each
// way, so the two may be at most 60 apart along x or z, less the margin an agent needs at the
// edge.
engine::NavGeometry padGeometry(const CutsceneContent& c) {
  engine::NavGeometry g;
  const Vec3 mid = (c.figureStart + c.helicopter) * 0.5f;
  // A centre at y = -0.5 with a half height of 0.5 puts the walkable top at y = 0, whatever
  // heights the content gives.
  appendBox(g, {mid.x, -0.5f, mid.z}, kPadHalf);
  return g;
}

}  // namespace

// Creates no scene objects. A load failure is printed and still returned as a payload, so
// buildCutScene can report it instead of finding nothing.
std::shared_ptr<void> prepareCutScene(const engine::SceneProgress& progress) {
  auto prepared = std::make_unique<PreparedCutScene>();
  if (!loadCutsceneContent(dataPath("cutscene.json"), prepared->content, prepared->error))
    std::cerr << prepared->error << "\n";
  else
    prepared->mesh = engine::bakeSceneNavMesh(padGeometry(prepared->content), {}, progress);
  // The type is erased here; buildCutScene must ask for the same PreparedCutScene to get it back.
  return engine::makeScenePayload(std::move(prepared));
}

void buildCutScene(const std::shared_ptr<void>& payload) {
  auto* prepared = engine::scenePayloadAs<PreparedCutScene>(payload);
  // With no payload or a recorded error the reason is logged and the scene stays empty, rather
  // than being half built.
  if (!prepared || !prepared->error.empty()) {
    engine::log("CutScene not built: " + (prepared ? prepared->error : "no content"));
    return;
  }
  const CutsceneContent& content = prepared->content;
  engine::Engine& e = engine::Engine::current();
  // Registered only if absent, so building the scene again with the same engine reuses the earlier
  // registration.
  if (!e.hasTemplate(kFlyHelicopterTemplate))
    e.registerTemplate(kFlyHelicopterTemplate, buildFlyHelicopter);
  // Opened after the early return and held to the end of the function, so all the objects and
  // their wiring fall into one batch.
  engine::Engine::BuildBatch batch(e);
  buildGround(content);
  GameObject controller = engine::createObject("CutSceneController");
  auto* csc = controller.addComponent<CutSceneController>();
  // Must come before buildBoarding: it sets csc->fadeImage, which the next call passes on.
  buildCanvas(*csc);
  Boarding boarding = buildBoarding(content, csc->fadeImage);
  csc->helicopter = boarding.helicopter;
  csc->helicopterCamera = boarding.helicopterCamera;
  csc->camera1 = camera("Camera1", {}, content.helicopter + Vec3(12.f, 4.f, 0.f));
  csc->camera1.lookAt(content.helicopter);
  csc->camera1.setActive(false);
  // A handle to the template, not an object; the factory runs only when a copy is instantiated.
  csc->flyHelicopter = engine::Template{kFlyHelicopterTemplate};
  GameObject positions = engine::createObject("PlayerPositions");
  // playerPositions keeps the order of the content file, so index i is the jump point of level i.
  // Each point's height is where that jump begins, and its yaw the heading.
  for (std::size_t i = 0; i < content.jumpPositions.size(); ++i) {
    GameObject p = engine::createObject("Level" + std::to_string(i), positions);
    p.setPosition(content.jumpPositions[i].position);
    p.setEulerAngles({0.f, content.jumpPositions[i].yaw, 0.f});
    csc->playerPositions.push_back(p);
  }
}

}  // namespace game
