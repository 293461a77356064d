// A small arena for soldier tests: the game's engine set-up, a flat 80 x 80 floor with its navmesh
// (top at y = 0), the level bookkeeping, an off-screen indicator service and the kit's player
// standing still (no command record). Soldiers come from the real template.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "game/enemies/damage.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/game_manager.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/soldier_template.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"
#include "kits/indicator/offscreen_indicator_service.h"

namespace game::test {

// Baked on the first call and shared by every later one in the process. Both triangles are wound
// so that the cross product of their edges points up: for 0, 2, 1 it is (80, 0, 80) x (80, 0, 0) =
// (0, 6400, 0).
inline std::shared_ptr<const engine::NavMesh> arenaMesh() {
  static const auto mesh = [] {
    engine::NavGeometry g;
    g.vertices = {{-40.f, 0.f, -40.f}, {40.f, 0.f, -40.f}, {40.f, 0.f, 40.f}, {-40.f, 0.f, 40.f}};
    g.indices = {0, 2, 1, 0, 3, 2};
    return engine::NavMesh::bake(g, {}, "");
  }();
  return mesh;
}

// After SetUp, manager and indicators point into the loaded arena, while player and fps stay empty
// until a test calls spawnPlayer.
struct SoldierTest : ::testing::Test {
  engine::Engine engine{engine::Engine::Config{7}};
  GameManager* manager = nullptr;
  kits::OffscreenIndicatorService* indicators = nullptr;
  engine::GameObject player;
  kits::FPSPlayer* fps = nullptr;

  void SetUp() override {
    resetGameStatics();
    installGame(engine, {});
    // The arena is appended behind the scenes already in the list, so its index is the count minus
    // one. Loading it runs buildArena, which fills the pointers the tests use.
    engine.addScene({"arena", {}, [this](const std::shared_ptr<void>&) { buildArena(); }});
    engine.loadSceneNow(engine.sceneCount() - 1);
  }
  // Runs before the fixture's members are destroyed, so the statics let go while the engine still
  // exists.
  void TearDown() override { resetGameStatics(); }

  void buildArena() {
    engine.requireSystem<engine::NavSystem>().setMesh(arenaMesh());
    engine::GameObject floor = engine.createObject("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, level with the navmesh.
    floor.setPosition({0.f, -0.5f, 0.f});
    auto* box = floor.addComponent<engine::BoxCollider>();
    box->size = {80.f, 1.f, 80.f};
    box->isStatic = true;
    manager = engine.createObject("GameManager").addComponent<GameManager>();
    indicators = engine.createObject("Indicators").addComponent<kits::OffscreenIndicatorService>();
  }

  // Kills must not end the level unless a test says so.
  void armManager(int target = 100) { manager->totalTarget = target; }

  void spawnPlayer(engine::Vec3 at) {
    kits::FpsPlayerSetup setup;
    setup.position = at;
    player = kits::buildFpsPlayer(setup);
    fps = player.getComponent<kits::FPSPlayer>();
  }

  // The setup callback runs before the test's next frame, so the values it changes are in place
  // when that frame updates the soldier.
  TerroristAI* spawnSoldier(engine::Vec3 at, const std::function<void(TerroristAI&)>& setup = {},
                            engine::GameObject parent = {}) {
    engine::GameObject o = engine.instantiate(kSoldierTemplate, at, engine::identityQuat(), parent);
    auto* ai = o.getComponent<TerroristAI>();
    if (setup) setup(*ai);
    return ai;
  }

  // A waypoint container under its own root, children in the given order.
  engine::GameObject waypoints(std::initializer_list<engine::Vec3> points) {
    engine::GameObject c = engine.createObject("Waypoints");
    int i = 0;
    for (engine::Vec3 p : points)
      engine.createObject("WP" + std::to_string(i++), c).setPosition(p);
    return c;
  }

  Damage* hitBox(TerroristAI* ai, const char* name) {
    return ai->gameObject().findChild(name).getComponent<Damage>();
  }

  // As with the floor, the position is the middle of the box: a wall 3 high stands on the ground
  // at y = 1.5.
  engine::GameObject wall(engine::Vec3 at, engine::Vec3 size) {
    engine::GameObject o = engine.createObject("Wall");
    o.setPosition(at);
    auto* b = o.addComponent<engine::BoxCollider>();
    b->size = size;
    b->isStatic = true;
    return o;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(1.0 / 60.0);
  }
  // Adding 0.5 makes the cast round to the nearest frame: 0.2 s gives 12.5, cut to 12 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::size_t sounds(const std::string& clip, const std::string& mode = "oneshot") {
    return engine.trace().count("sound", {{"clip", clip}, {"mode", mode}});
  }
  // Sums the three clips, so a test need not know which of them was played.
  std::size_t alertLines() { return sounds("alert_1") + sounds("alert_2") + sounds("alert_3"); }
};

}  // namespace game::test
