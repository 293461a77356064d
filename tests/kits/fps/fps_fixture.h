// A small arena for the first-person kit: physics, a floor, the built player with a command
// record, and receivers that log what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/fps/damage_receiver.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"
#include "kits/fps/weapon_manager.h"

namespace kits::test {

// One receiveDamage call, kept exactly as it arrived.
struct Hit {
  float damage;
  engine::Vec3 direction;
};

class LoggingReceiver : public engine::Component, public DamageReceiver {
  COMMANDO_CLASS(LoggingReceiver)
 public:
  // Shared list owned by the fixture. It may stay null, in which case hits and alerts are still
  // recorded but the order among objects is not.
  std::vector<std::string>* events = nullptr;
  std::vector<Hit> hits;
  int alerts = 0;
  void receiveDamage(float damage, engine::Vec3 direction) override {
    hits.push_back({damage, direction});
    if (events) events->push_back("damage " + gameObject().name());
  }
  void receiveAlert() override {
    ++alerts;
    if (events) events->push_back("alert " + gameObject().name());
  }
};

struct FpsKitTest : ::testing::Test {
  engine::Engine engine;
  std::vector<std::string> events;
  // The player and the three pointers below are empty until spawnPlayer runs. The pointers refer
  // to components of the player, so they must not be used after it is destroyed.
  engine::GameObject player;
  FPSPlayer* fps = nullptr;
  WeaponManager* weapons = nullptr;
  FpsInputRecord* record = nullptr;

  void SetUp() override {
    engine.addSystem<engine::PhysicsSystem>();
    // One unit thick and centred at y = -0.5, so the floor's upper face lies at y = 0.
    box("Floor", engine::Vec3(0.f, -0.5f, 0.f), engine::Vec3(200.f, 1.f, 200.f))
        .requireComponent<engine::BoxCollider>()
        .isStatic = true;
  }

  // The size is the full edge length: a box at z = 8 with size 1 has its near face at z = 7.5.
  engine::GameObject box(const std::string& name, engine::Vec3 pos, engine::Vec3 size) {
    engine::GameObject o = engine.createObject(name);
    o.setPosition(pos);
    o.addComponent<engine::BoxCollider>()->size = size;
    return o;
  }
  LoggingReceiver* receiver(const std::string& name, engine::Vec3 pos,
                            engine::Vec3 size = engine::Vec3(1.f)) {
    auto* r = box(name, pos, size).addComponent<LoggingReceiver>();
    r->events = &events;
    return r;
  }
  LoggingReceiver* smallReceiver(const std::string& name, engine::Vec3 pos, float radius) {
    engine::GameObject o = engine.createObject(name);
    o.setPosition(pos);
    o.addComponent<engine::SphereCollider>()->radius = radius;
    auto* r = o.addComponent<LoggingReceiver>();
    r->events = &events;
    return r;
  }
  // The player at the origin looking along +z; spread off so shots go straight.
  void spawnPlayer(FpsPlayerSetup setup = {}) {
    // The setup is a copy, so clearing the spread leaves the caller's own setup as it was.
    for (WeaponSlot& s : setup.slots)
      s.spread = 0.f;
    {
      // The command record is added inside the same batch as the player, so both are in place when
      // the batch closes and before the first frame runs.
      engine::Engine::BuildBatch batch(engine);
      player = buildFpsPlayer(setup);
      record = player.addComponent<FpsInputRecord>();
    }
    fps = player.getComponent<FPSPlayer>();
    weapons = player.getComponent<WeaponManager>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(1.0 / 60.0);
  }
  // Cutting to whole frames and adding one means the run is never shorter than asked: 0.5 gives 31
  // frames, and 0 still gives one.
  void seconds(float s) { frames(static_cast<int>(s * 60.f) + 1); }
};

}  // namespace kits::test
