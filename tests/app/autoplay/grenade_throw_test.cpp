#include "app/autoplay/grenade_throw.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/autoplay/battle_view.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"
#include "kits/fps/grenade.h"
#include "kits/fps/weapon_manager.h"

namespace app::autoplay {
namespace {

// The kit's own throw, on a floor, with the view turned up by `pitch` degrees: where the grenade
// bursts, and where the bot's model of a throw says it will.
struct Throw {
  bool burst = false;
  engine::Vec3 at{0.f};
  engine::Vec3 foreseen{0.f};
};

Throw throwAt(float pitch) {
  engine::Engine e;
  e.addSystem<engine::PhysicsSystem>();
  engine::GameObject floor = e.createObject("Floor");
  floor.setPosition({0.f, -0.5f, 0.f});
  auto* ground = floor.addComponent<engine::BoxCollider>();
  ground->size = {200.f, 1.f, 200.f};
  ground->isStatic = true;
  kits::FpsInputRecord* record = nullptr;
  engine::GameObject player;
  {
    engine::Engine::BuildBatch batch(e);
    player = kits::buildFpsPlayer(kits::FpsPlayerSetup{});
    record = player.addComponent<kits::FpsInputRecord>();
  }
  auto& weapons = player.requireComponent<kits::WeaponManager>();
  weapons.grenade.owned = true;
  weapons.grenade.reserve = 1;
  e.runFrame(1.0 / 60.0);

  Throw t;
  weapons.onGrenadeThrown = [&t](engine::GameObject g) {
    g.requireComponent<kits::Grenade>().onDetonate = [&t](engine::Vec3 at) {
      t.at = at;
      t.burst = true;
    };
  };
  engine::GameObject view = player.requireComponent<kits::FPSPlayer>().viewObject;
  view.setLocalRotation(engine::angleAxis(-pitch, engine::kRight));
  BattleView v;
  v.eye = view.position();
  v.grenadeSpeed = weapons.grenade.throwSpeed;
  v.grenadeFuse = weapons.grenade.fuse;
  const engine::Vec2 offset = burstOffset(v, pitch);
  const engine::Vec3 ahead = glm::normalize(engine::Vec3(view.forward().x, 0.f, view.forward().z));
  t.foreseen = v.eye + ahead * offset.x + engine::Vec3(0.f, offset.y, 0.f);

  record->grenadeHold = true;
  e.runFrame(1.0 / 60.0);
  record->grenadeHold = false;
  for (int i = 0; i < 4 * 60 && !t.burst; ++i)
    e.runFrame(1.0 / 60.0);
  return t;
}

// The bot throws steeply, for a burst in the air over the soldiers: a model that drifts from the
// kit's throw (its speed, lift, drag, start or fuse) sends its grenades astray.
TEST(GrenadeThrow, TheModelFindsWhereTheKitsThrowBursts) {
  for (float pitch : {50.f, 60.f, 70.f}) {
    SCOPED_TRACE("pitch " + std::to_string(pitch));
    const Throw t = throwAt(pitch);
    ASSERT_TRUE(t.burst);
    EXPECT_LT(engine::length(t.at - t.foreseen), 0.75f)
        << "burst " << t.at.x << " " << t.at.y << " " << t.at.z << ", foreseen " << t.foreseen.x
        << " " << t.foreseen.y << " " << t.foreseen.z;
    EXPECT_GT(t.at.y, 0.3f) << "in the air";
  }
}

}  // namespace
}  // namespace app::autoplay
