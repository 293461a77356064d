// One hitscan shot with its impact alerts (ray, damage to the hit receiver, sphere overlap of
// 10 units and one alert per receiver in it) in a scene of 500 receiver soldiers on 60 x 60 units
// of ground. Reports microseconds per shot (target under 50) and, for comparison, the engine's
// ray and overlap queries alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/fps/damage_receiver.h"
#include "kits/fps/impact_effects.h"

namespace {

class Soldier : public engine::Component, public kits::DamageReceiver {
  COMMANDO_CLASS(Soldier)
 public:
  float taken = 0.f;
  int alerts = 0;
  void receiveDamage(float damage, engine::Vec3) override { taken += damage; }
  void receiveAlert() override { ++alerts; }
};
const engine::ClassInfo& Soldier::staticClassInfo() {
  static const auto info =
      engine::describeClass<Soldier, engine::Component>("Soldier", [](auto&) {});
  return info;
}

constexpr int kReceivers = 500;
constexpr int kShots = 256;

struct Scene {
  engine::Engine e;
  std::vector<engine::Vec3> dirs;
  const engine::Vec3 eye{0.f, 6.f, -45.f};
  Scene();
};

Scene::Scene() {
  e.addSystem<engine::PhysicsSystem>();
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> xz(-30.f, 30.f);
  engine::GameObject ground = e.createObject("Ground");
  ground.setPosition(engine::Vec3(0.f, -0.5f, 0.f));
  auto* slab = ground.addComponent<engine::BoxCollider>();
  slab->size = engine::Vec3(80.f, 1.f, 80.f);
  slab->isStatic = true;
  std::vector<engine::Vec3> targets;
  for (int i = 0; i < kReceivers; ++i) {
    engine::GameObject o = e.createObject("Soldier");
    engine::Vec3 p(xz(rng), 0.f, xz(rng));
    o.setPosition(p);
    auto* body = o.addComponent<engine::CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.8f;
    body->center = engine::Vec3(0.f, 0.9f, 0.f);
    o.addComponent<Soldier>();
    targets.push_back(p + engine::Vec3(0.f, 1.f, 0.f));
  }
  e.runFrame(0.02);  // builds the colliders
  // Shots from a raised spot towards soldiers: some hit them, some whatever is in front.
  for (int i = 0; i < kShots; ++i)
    dirs.push_back(glm::normalize(targets[static_cast<size_t>(i * 7) % targets.size()] - eye));
}

void BM_HitscanWithAlerts(benchmark::State& state) {
  Scene scene;
  engine::Engine& e = scene.e;
  const auto& dirs = scene.dirs;
  const engine::Vec3 eye = scene.eye;
  size_t n = 0;
  int hits = 0;
  for (auto _ : state) {
    auto impact = kits::fireBullet(eye, dirs[n++ % dirs.size()], 200.f, 30.f);
    hits += impact ? 1 : 0;
    benchmark::DoNotOptimize(impact);
  }
  int alerts = 0;
  for (auto* s : e.findObjectsOfType<Soldier>())
    alerts += s->alerts;
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["alertsPerShot"] =
      static_cast<double>(alerts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitscanWithAlerts)->Unit(benchmark::kMicrosecond);

// The engine's part alone: the same ray and overlap, with no receiver lookups or calls.
void BM_QueriesOnly(benchmark::State& state) {
  Scene scene;
  size_t n = 0;
  for (auto _ : state) {
    auto hit = engine::Physics::raycast(scene.eye, scene.dirs[n++ % scene.dirs.size()], 200.f);
    if (hit) benchmark::DoNotOptimize(engine::Physics::overlapSphere(hit->point, 10.f));
  }
}
BENCHMARK(BM_QueriesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
