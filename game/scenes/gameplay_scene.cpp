/*
 * Builds the gameplay scene in two steps that share one PreparedGameplay payload.
 * prepareGameplayScene loads levels.json and bakes a navmesh from gameplayNavGeometry;
 * buildGameplayScene then turns the same content into the terrain, one object tree per level, the
 * soldiers, the player, the controller, the screen controls and the managers. Props reach the
 * scene through box and the navmesh through appendTurnedBox, and the two must place them alike.
 * The build order matters, since later steps find earlier objects by name.
 */
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/sound_controller_builder.h"
#include "game/scenes/terrain_builder.h"

#include <iostream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_scene_bake.h"
#include "engine/nav/scene_payload.h"
#include "engine/physics/collider.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/mesh_renderer.h"
#include "game/ads/loads_ads.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"
#include "game/scenes/gameplay_controls.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/level_soldiers.h"
#include "game/scenes/scenery_builder.h"
#include "game/scenes/soldier_template.h"
#include "game/shared/sound_controller.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"
#include "kits/indicator/offscreen_indicator_service.h"

namespace game {

namespace {

using engine::GameObject;

// The navmesh part reaches the NavSystem before the soldiers' agents are built.
struct PreparedGameplay : engine::NavScenePayload {
  // Stays in the payload between the two steps. When error is set the mesh has not been baked.
  LevelContent content;
  std::string error;  // what was wrong with the file; empty when the content is good
};

// The drawn shape and the collider share p.size, and position and yaw are relative to the parent.
// appendTurnedBox repeats this placement for the navmesh, so a change to a prop's size, centre or
// turn here must be made there too, or soldiers will path through what the player bumps into.
GameObject box(const std::string& name, GameObject parent, const PropDef& p, engine::Vec4 color,
               engine::Surface surface) {
  GameObject o = engine::createObject(name, parent);
  o.setLocalPosition(p.position);
  o.setLocalEulerAngles({0.f, p.yaw, 0.f});
  auto* mr = o.addComponent<engine::MeshRenderer>();
  mr->shape = engine::MeshShape::Box;
  mr->size = p.size;
  mr->color = color;
  mr->surface = surface;
  auto* collider = o.addComponent<engine::BoxCollider>();
  collider->size = p.size;
  collider->isStatic = true;
  return o;
}

// The group object stays at the level's origin, so prop positions remain relative to the level.
// Names count from zero: Crate0, Crate1 and so on.
void addProps(GameObject levelObj, const char* group, const char* item,
              const std::vector<PropDef>& props, engine::Vec4 color, engine::Surface surface) {
  GameObject g = engine::createObject(group, levelObj);
  for (std::size_t i = 0; i < props.size(); ++i)
    box(item + std::to_string(i), g, props[i], color, surface);
}

// A value missing from the level file keeps what the soldier template set. A given 0 still counts
// as given and is written.
void setIfGiven(float& field, const std::optional<float>& value) {
  if (value) field = *value;
}

// Soldiers are roots (their hit-boxes look for the controller on the topmost object), switched
// with their level by the marker; they stay off until their level is shown.
void buildSoldiers(GameObject levelObj, GameObject marker, int level, const LayoutDef& d) {
  auto* group = marker.addComponent<LevelSoldiers>();
  GameObject containers = engine::createObject("Waypoints", levelObj);
  for (std::size_t i = 0; i < d.soldiers.size(); ++i) {
    const SoldierDef& s = d.soldiers[i];
    const std::string name = "Level" + std::to_string(level) + "Soldier" + std::to_string(i);
    // A root object has no level parent to offset it, so the area is added by hand: area (100, 0,
    // 0) and position (5, 0, 2) put the soldier at (105, 0, 2).
    GameObject soldier =
        engine::instantiate(engine::Template{kSoldierTemplate}, d.area + s.position,
                            engine::eulerToQuat({0.f, s.yaw, 0.f}));
    soldier.setName(name);
    TerroristAI* ai = &soldier.requireComponent<TerroristAI>();
    // The behaviours are carried over by value, so renumbering either enum changes what existing
    // level files mean.
    ai->_StartBehave = static_cast<TerroristAI::StartBehave>(s.startBehave);
    ai->_AlertBehave = static_cast<TerroristAI::AlertBehave>(s.alertBehave);
    ai->canAlertOther = s.canAlertOther;
    ai->isRandom = s.isRandom;
    setIfGiven(ai->StayTime, s.StayTime);
    setIfGiven(ai->ShootingDistance, s.ShootingDistance);
    setIfGiven(ai->ShootTime, s.ShootTime);
    setIfGiven(ai->FireRate, s.FireRate);
    setIfGiven(ai->Health, s.Health);
    setIfGiven(ai->walkSpeed, s.walkSpeed);
    setIfGiven(ai->runSpeed, s.runSpeed);
    setIfGiven(ai->PlayerDamageApply, s.PlayerDamageApply);
    // The route hangs under the level object, so its points are relative to the level, as
    // s.position is, and need no area added. Point0, Point1 and so on keep the file's order.
    // Without waypoints, wayPoints is left as the template has it.
    if (!s.waypoints.empty()) {
      GameObject route = engine::createObject(name, containers);
      for (std::size_t k = 0; k < s.waypoints.size(); ++k)
        engine::createObject("Point" + std::to_string(k), route).setLocalPosition(s.waypoints[k]);
      ai->wayPoints = route;
    }
    setDetectorRadius(soldier, s.detectorRadius);
    // A soldier's shots and voice come from where it stands, and carry over fighting range: full
    // within 6 m, falling as 6 / distance beyond (a shot from 40 m within 6 dB of the music),
    // heard out to 150 m.
    for (auto* voice : soldier.getComponentsInChildren<engine::AudioSource>(true)) {
      voice->spatialBlend = 1.f;
      voice->minDistance = 6.f;
      voice->maxDistance = 150.f;
    }
    soldier.setActive(false);
    // Switching the level object does not reach a root soldier, so the marker's group needs its
    // handle.
    group->soldiers.push_back(soldier);
  }
}

// Places the level object at its area and gives the start pose and props positions relative to it.
// Only the soldiers are placed in world space, from the same d.area. The returned struct holds the
// handles the controller later receives in AllLevels.
GameplayController::LevelDesing buildLayout(GameObject levels, int index, const LayoutDef& d) {
  GameplayController::LevelDesing layout;
  layout.LevelObj = engine::createObject("Level" + std::to_string(index), levels);
  layout.LevelObj.setPosition(d.area);
  layout.PlayerStartPose = engine::createObject("PlayerStartPose", layout.LevelObj);
  layout.PlayerStartPose.setLocalPosition(d.startPosition);
  layout.PlayerStartPose.setLocalEulerAngles({0.f, d.startYaw, 0.f});
  addProps(layout.LevelObj, "Buildings", "Building", d.buildings, {0.7f, 0.66f, 0.58f, 1.f},
           engine::Surface::Concrete);
  addProps(layout.LevelObj, "Walls", "Wall", d.walls, {0.56f, 0.52f, 0.47f, 1.f},
           engine::Surface::Rock);
  addProps(layout.LevelObj, "Crates", "Crate", d.crates, {0.62f, 0.44f, 0.24f, 1.f},
           engine::Surface::Wood);
  buildSoldiers(layout.LevelObj, engine::createObject("Soldiers", layout.LevelObj), index, d);
  buildLevelScenery(layout.LevelObj, d);
  layout.SniperBullets = d.SniperBullets;
  return layout;
}

// The same terrainSize shapes the ground slab in gameplayNavGeometry, so the walkable area matches
// the visible ground.
void buildWorld(const LevelContent& content) {
  buildSunAndTerrain(content.terrainSize, {0.72f, 0.64f, 0.45f, 1.f});
}

GameObject buildPlayer() {
  kits::FpsPlayerSetup setup;
  // buildGameplayControls and buildDesktopControls look for this InputControl on the player and
  // build nothing without it.
  setup.addInputRecord = [](GameObject root) { root.addComponent<InputControl>(); };
  GameObject player = kits::buildFpsPlayer(setup);
  // The instance is looked up at each report because GameManager is created last in the scene; a
  // report that comes before it exists is dropped.
  player.requireComponent<kits::FPSPlayer>().onHealthReported = [](float remaining) {
    if (GameManager::instance) GameManager::instance->setPlayerHealth(remaining);
  };
  // The player's view is the scene's main camera, which also carries the advert mediation.
  GameObject view = player.findChild("Camera");
  // buildGameplayScene finds the view by this new name when it sets up the indicators, so the
  // rename has to happen here, before the player is returned.
  view.setName("Main Camera");
  view.setTag("MainCamera");
  view.addComponent<engine::Camera>();
  view.addComponent<LoadsAds>();
  return player;
}

// A box turned by `yaw` degrees about its centre: the 12 triangles of its 8 turned corners.
void appendTurnedBox(engine::NavGeometry& g, engine::Vec3 center, engine::Vec3 size, float yaw) {
  const engine::Quat turn = engine::eulerToQuat({0.f, yaw, 0.f});
  // Taken before the corners are added, so the indices below point at this box's own vertices.
  // With 16 vertices already in g, its corners become 16 to 23.
  const auto base = static_cast<uint32_t>(g.vertices.size());
  for (int c = 0; c < 8; ++c) {
    // Each bit of c picks a side. For c = 5 the x and z bits are set, giving (0.5, -0.5, 0.5); a
    // size of (4, 2, 6) scales that to (2, -1, 3), which is then turned and moved to the centre.
    const engine::Vec3 corner{(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                              (c & 4) ? 0.5f : -0.5f};
    g.vertices.push_back(center + turn * (corner * size));
  }
  // Corner bits: x = 1, y = 2, z = 4; two triangles per face.
  static constexpr uint32_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  // Each row is split along its first diagonal: {0, 2, 6, 4} gives triangles 0, 2, 6 and 0, 6, 4.
  // All six rows wind the same way as seen from outside the box, so reordering one row would flip
  // that face's normal.
  for (const auto& f : kFaces)
    for (uint32_t t : {f[0], f[1], f[2], f[0], f[2], f[3]})
      g.indices.push_back(base + t);
}

}  // namespace

// Gathers the props of every level into one mesh, in world space because no parent object applies
// the area here. The slab is centred at y = -0.5 with a half height of 0.5, so the ground surface
// lies at y = 0; a terrain 200 wide reaches from -100 to 100.
engine::NavGeometry gameplayNavGeometry(const LevelContent& content) {
  engine::NavGeometry g;
  // The same slab as the terrain's collider.
  appendBox(g, {0.f, -0.5f, 0.f},
            {content.terrainSize.x * 0.5f, 0.5f, content.terrainSize.z * 0.5f});
  for (const LayoutDef& d : content.layouts)
    for (const auto* props : {&d.buildings, &d.walls, &d.crates})
      for (const PropDef& p : *props)
        appendTurnedBox(g, d.area + p.position, p.size, p.yaw);
  return g;
}

// Makes no scene objects. After a failed load it still returns a payload, without a mesh but with
// the error, which buildGameplayScene logs before giving up.
std::shared_ptr<void> prepareGameplayScene(const engine::SceneProgress& progress) {
  auto prepared = std::make_unique<PreparedGameplay>();
  if (!loadLevelContent(dataPath("levels.json"), prepared->content, prepared->error))
    std::cerr << prepared->error << "\n";
  else
    prepared->mesh = engine::bakeSceneNavMesh(gameplayNavGeometry(prepared->content), {}, progress);
  return engine::makeScenePayload(std::move(prepared));
}

namespace {

// The arrows at the screen edge: every soldier registers as it starts, and gets one while it is
// after the player and out of view.
void buildOffscreenIndicators(GameObject view) {
  auto* indicators = engine::createObject("OffscreenIndicatorService")
                         .addComponent<kits::OffscreenIndicatorService>();
  indicators->camera = view;
  indicators->shows = [](GameObject target) {
    // Evaluated when the service asks, so the answer follows the soldier's current state. A target
    // without a TerroristAI gets no arrow.
    const auto* ai = target.getComponent<TerroristAI>();
    return ai && ai->isAlerted && !ai->isDead;
  };
}

}  // namespace

void buildGameplayScene(const std::shared_ptr<void>& payload) {
  auto* prepared = engine::scenePayloadAs<PreparedGameplay>(payload);
  // Leaves before the first object is created, so a missing or bad payload gives an empty scene
  // and not a half-built one.
  if (!prepared || !prepared->error.empty()) {
    engine::log("Gameplay scene not built: " + (prepared ? prepared->error : "no content"));
    return;
  }
  const LevelContent* content = &prepared->content;
  // Lasts until the function returns, so everything below is built in one batch, as
  // buildGameplayControls requires of the player and the HUD.
  engine::Engine::BuildBatch batch(engine::Engine::current());
  // Created before the controller so the scene also starts directly; a copy from an earlier
  // scene makes this one remove itself.
  engine::createObject("GameData").addComponent<GameData>()->Missions = content->Missions;
  buildSoundController();
  buildWorld(*content);
  GameObject levels = engine::createObject("Levels");
  std::vector<GameplayController::LevelDesing> layouts;
  // The order in the file sets the level's index: layouts[0] becomes Level0 and AllLevels[0].
  for (std::size_t i = 0; i < content->layouts.size(); ++i)
    layouts.push_back(buildLayout(levels, static_cast<int>(i), content->layouts[i]));
  GameObject touchLook = createTouchLook();
  GameObject player = buildPlayer();
  buildWeather(player);
  buildOffscreenIndicators(player.findChild("Main Camera"));

  GameObject gco = engine::createObject("GameplayController");
  auto* gc = gco.addComponent<GameplayController>();
  gc->AllLevels = std::move(layouts);
  gc->Player = player;
  GameObject hit = engine::createObject("BulletHit", gco);
  auto* hitSound = hit.addComponent<engine::AudioSource>();
  hitSound->clip = "hit";
  // Keeps the hit sound from playing as the scene starts.
  hitSound->playOnAwake = false;
  gc->BulletHit = hitSound;
  // These three calls depend on their order. The HUD creates Canvas/HUD, the gameplay controls
  // find it and add Controls/LookPad, and the desktop controls look for that pad. Out of order, a
  // lookup fails and that set of controls is only logged as not built.
  buildGameplayHud(*gc);
  buildGameplayControls(player, touchLook);
  buildDesktopControls(player, *gc);
  // Code wired up earlier, such as the health callback and the desktop controls' moment check,
  // tests GameManager::instance before using it, so it can come last.
  engine::createObject("GameManager").addComponent<GameManager>();
}

}  // namespace game
