#include "game/scenes/gameplay_scene.h"

#include <iostream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/mesh_renderer.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/menus/sound_controller.h"
#include "game/player/input_control.h"
#include "game/scenes/data_file.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/level_content.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"

namespace game {

namespace {

using engine::GameObject;

struct PreparedGameplay {
  LevelContent content;
  std::string error;  // what was wrong with the file; empty when the content is good
};

void buildSoundController() {
  GameObject o = engine::createObject("SoundController");
  auto* sc = o.addComponent<SoundController>();
  GameObject music = engine::createObject("Music", o);
  auto* loop = music.addComponent<engine::AudioSource>();
  loop->loop = true;
  loop->playOnAwake = false;
  GameObject effects = engine::createObject("Effects", o);
  auto* shots = effects.addComponent<engine::AudioSource>();
  shots->playOnAwake = false;
  sc->audioLoop = loop;
  sc->audioPlayOneShoot = shots;
  sc->menuMusic = "music_menu";
  sc->btnClickSound = "click";
  sc->ingameMusic = "music_ingame";
  sc->gameOverMusic = "gameover";
  sc->gameComplete = "complete";
  sc->cashCountSound = "cash";
  sc->checkPointSound = "checkpoint";
  sc->playButtonClick = "click";
  sc->rewardSound = "reward";
}

GameObject box(const std::string& name, GameObject parent, const PropDef& p, engine::Vec4 color) {
  GameObject o = engine::createObject(name, parent);
  o.setLocalPosition(p.position);
  o.setLocalEulerAngles({0.f, p.yaw, 0.f});
  auto* mr = o.addComponent<engine::MeshRenderer>();
  mr->shape = engine::MeshShape::Box;
  mr->size = p.size;
  mr->color = color;
  auto* collider = o.addComponent<engine::BoxCollider>();
  collider->size = p.size;
  collider->isStatic = true;
  return o;
}

void addProps(GameObject levelObj, const char* group, const char* item,
              const std::vector<PropDef>& props, engine::Vec4 color) {
  GameObject g = engine::createObject(group, levelObj);
  for (std::size_t i = 0; i < props.size(); ++i)
    box(item + std::to_string(i), g, props[i], color);
}

GameplayController::LevelDesing buildLayout(GameObject levels, int index, const LayoutDef& d) {
  GameplayController::LevelDesing layout;
  layout.LevelObj = engine::createObject("Level" + std::to_string(index), levels);
  layout.LevelObj.setPosition(d.area);
  layout.PlayerStartPose = engine::createObject("PlayerStartPose", layout.LevelObj);
  layout.PlayerStartPose.setLocalPosition(d.startPosition);
  layout.PlayerStartPose.setLocalEulerAngles({0.f, d.startYaw, 0.f});
  addProps(layout.LevelObj, "Buildings", "Building", d.buildings, {0.62f, 0.55f, 0.45f, 1.f});
  addProps(layout.LevelObj, "Walls", "Wall", d.walls, {0.5f, 0.5f, 0.48f, 1.f});
  addProps(layout.LevelObj, "Crates", "Crate", d.crates, {0.55f, 0.4f, 0.2f, 1.f});
  // The level's soldiers go here.
  engine::createObject("Soldiers", layout.LevelObj);
  layout.SniperBullets = d.SniperBullets;
  return layout;
}

void buildWorld(const LevelContent& content) {
  GameObject sun = engine::createObject("Directional Light");
  sun.setEulerAngles({50.f, -30.f, 0.f});
  sun.addComponent<engine::Light>();
  GameObject terrain = engine::createObject("Terrain");
  terrain.setTag("Terrain");
  auto* ground = terrain.addComponent<engine::MeshRenderer>();
  ground->shape = engine::MeshShape::Plane;
  ground->size = content.terrainSize;
  ground->color = {0.72f, 0.64f, 0.45f, 1.f};
  // A slab whose top face is the ground at y = 0.
  auto* floor = terrain.addComponent<engine::BoxCollider>();
  floor->size = {content.terrainSize.x, 1.f, content.terrainSize.z};
  floor->center = {0.f, -0.5f, 0.f};
  floor->isStatic = true;
}

GameObject buildPlayer() {
  GameObject player = kits::buildFpsPlayer({});
  player.addComponent<InputControl>();
  player.getComponent<kits::FPSPlayer>()->onHealthReported = [](float remaining) {
    if (GameManager::instance) GameManager::instance->setPlayerHealth(remaining);
  };
  // The player's view is the scene's main camera, which also carries the advert mediation.
  GameObject view = player.findChild("Camera");
  view.setName("Main Camera");
  view.setTag("MainCamera");
  view.addComponent<engine::Camera>();
  return player;
}

}  // namespace

std::shared_ptr<void> prepareGameplayScene() {
  auto prepared = std::make_shared<PreparedGameplay>();
  if (!loadLevelContent(dataPath("levels.json"), prepared->content, prepared->error))
    std::cerr << prepared->error << "\n";
  return prepared;
}

void buildGameplayScene(const std::shared_ptr<void>& payload) {
  auto* prepared = static_cast<const PreparedGameplay*>(payload.get());
  if (!prepared || !prepared->error.empty()) {
    engine::log("Gameplay scene not built: " + (prepared ? prepared->error : "no content"));
    return;
  }
  const LevelContent* content = &prepared->content;
  engine::Engine::BuildBatch batch(engine::Engine::current());
  // Created before the controller so the scene also starts directly; a copy from an earlier
  // scene makes this one remove itself.
  engine::createObject("GameData").addComponent<GameData>()->Missions = content->Missions;
  buildSoundController();
  buildWorld(*content);
  GameObject levels = engine::createObject("Levels");
  std::vector<GameplayController::LevelDesing> layouts;
  for (std::size_t i = 0; i < content->layouts.size(); ++i)
    layouts.push_back(buildLayout(levels, static_cast<int>(i), content->layouts[i]));
  GameObject player = buildPlayer();

  GameObject gco = engine::createObject("GameplayController");
  auto* gc = gco.addComponent<GameplayController>();
  gc->AllLevels = std::move(layouts);
  gc->Player = player;
  GameObject hit = engine::createObject("BulletHit", gco);
  auto* hitSound = hit.addComponent<engine::AudioSource>();
  hitSound->clip = "hit";
  hitSound->playOnAwake = false;
  gc->BulletHit = hitSound;
  buildGameplayHud(*gc);
  engine::createObject("GameManager").addComponent<GameManager>();
}

}  // namespace game
