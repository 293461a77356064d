// Ray casts through PhysicsWorld against bare Bullet rayTest on identical scenes, 10 000 rays per
// iteration: "scattered", 1000 boxes, spheres and capsules over 200 x 200 m plus a ground slab;
// "crowd", 1000 soldier-sized capsules with head spheres packed within 6 m of a player capsule,
// each casting its 100 m line of fire at the player through the others. Prints ours / bare for
// each; the target is at most 1.2.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/internal/shortcuts/closed_form_rays.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::Vec3;

// The direction need not have unit length: bareCast normalises it itself, and sameAnswers checks
// that both sides report the same distance for it.
struct Ray {
  Vec3 origin;
  Vec3 direction;
};

constexpr int kColliders = 1000;
constexpr int kRays = 10000;
constexpr float kRayLength = 100.f;

struct Placed {
  engine::ShapeDesc shape;
  engine::Pose pose;
};

std::vector<Placed> makeScattered() {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> xz(-100.f, 100.f), y(0.f, 5.f), u(0.f, 1.f),
      angle(0.f, 360.f);
  std::vector<Placed> out;
  // The slab is 1 m thick with its centre at -0.5, so its top lies at y = 0.
  out.push_back({engine::ShapeDesc::box({120.f, 0.5f, 120.f}), {{0, -0.5f, 0}}});
  for (int i = 0; i < kColliders; ++i) {
    engine::ShapeDesc s;
    // Cycles through the kinds, which gives 334 boxes, 333 spheres and 333 capsules. The capsule's
    // least height of 1.5 m exceeds twice its greatest radius, 1.2 m, so a straight part always
    // remains between the caps.
    switch (i % 3) {
      case 0:
        s = engine::ShapeDesc::box(
            {0.3f + 1.7f * u(rng), 0.3f + 1.7f * u(rng), 0.3f + 1.7f * u(rng)});
        break;
      case 1:
        s = engine::ShapeDesc::sphere(0.3f + 1.2f * u(rng));
        break;
      default:
        s = engine::ShapeDesc::capsule(0.3f + 0.3f * u(rng), 1.5f + 1.5f * u(rng));
        break;
    }
    engine::Pose p{{xz(rng), y(rng), xz(rng)},
                   engine::eulerToQuat({angle(rng), angle(rng), angle(rng)}),
                   Vec3(1.f)};
    out.push_back({s, p});
  }
  return out;
}

std::vector<Ray> makeScatteredRays() {
  std::mt19937 rng(99);
  // Most rays slope downwards: at a tilt of -0.3 a ray starting 1.5 m up meets the ground after 5
  // m, while one tilted upwards can only hit a collider or nothing.
  std::uniform_real_distribution<float> xz(-100.f, 100.f), a(0.f, 6.2831853f), tilt(-0.3f, 0.05f);
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    float t = a(rng);
    rays.push_back({{xz(rng), 1.5f, xz(rng)}, {std::sin(t), tilt(rng), std::cos(t)}});
  }
  return rays;
}

// Where the crowd's soldiers stand: 1 to 6 m from the player at the origin.
std::vector<Vec3> crowdSpots() {
  std::mt19937 rng(4321);
  std::uniform_real_distribution<float> r(1.f, 6.f), a(0.f, 6.2831853f);
  std::vector<Vec3> spots;
  for (int i = 0; i < kColliders; ++i) {
    float d = r(rng), t = a(rng);
    spots.push_back({d * std::sin(t), 0.f, d * std::cos(t)});
  }
  return spots;
}

std::vector<Placed> makeCrowd() {
  std::vector<Placed> out;
  out.push_back({engine::ShapeDesc::box({120.f, 0.5f, 120.f}), {{0, -0.5f, 0}}});
  out.push_back({engine::ShapeDesc::capsule(0.5f, 2.f), {{0, 1.f, 0}}});
  for (Vec3 p : crowdSpots()) {
    // The body spans 0 to 1.5 m and the head 1.45 to 1.85 m, so the two overlap by 5 cm and leave
    // no gap for a ray. With the slab and the player this makes 2002 colliders.
    out.push_back({engine::ShapeDesc::capsule(0.35f, 1.5f), {p + Vec3(0, 0.75f, 0)}});
    out.push_back({engine::ShapeDesc::sphere(0.2f), {p + Vec3(0, 1.65f, 0)}});
  }
  return out;
}

// From just ahead of each soldier's body, at gun height, towards the player's chest, with a
// little spread.
std::vector<Ray> makeCrowdRays() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spread(-0.2f, 0.2f);
  const std::vector<Vec3> spots = crowdSpots();
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    // 10000 rays over 1000 spots give each soldier ten shots, which differ only in their spread.
    Vec3 p = spots[static_cast<size_t>(i) % spots.size()];
    // No spot is nearer than 1 m to the origin, so the length divided by is not zero.
    Vec3 toPlayer = Vec3(-p.x, 0.f, -p.z) / std::sqrt(p.x * p.x + p.z * p.z);
    // 0.45 m ahead clears the soldier's own body radius of 0.35 m, so the ray does not begin
    // inside it. Even from the nearest spot, 1 m away, the muzzle is 0.55 m from the player's axis
    // and so outside his radius of 0.5 m.
    Vec3 muzzle = p + Vec3(0, 1.3f, 0) + toPlayer * 0.45f;
    Vec3 target(spread(rng), 1.3f + spread(rng), spread(rng));
    rays.push_back({muzzle, target - muzzle});
  }
  return rays;
}

struct OurScene {
  explicit OurScene(const std::vector<Placed>& scene) {
    for (const Placed& p : scene)
      world.addCollider(p.shape, p.pose);
    world.step(0.02f);
  }
  engine::PhysicsWorld world;
};

// The same scene built straight on Bullet, shaped like our colliders (centre at the pose).
struct BareScene {
  explicit BareScene(const std::vector<Placed>& scene) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const Placed& p : scene) {
      std::unique_ptr<btCollisionShape> shape;
      const engine::ShapeDesc& s = p.shape;
      if (s.kind == engine::ShapeKind::Box) {
        shape = std::make_unique<btBoxShape>(
            btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
      } else if (s.kind == engine::ShapeKind::Sphere) {
        shape = std::make_unique<btSphereShape>(s.radius);
      } else {
        shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
      }
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape.get()));
      const engine::Quat& q = p.pose.rotation;
      body->setWorldTransform(
          btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                      btVector3(p.pose.position.x, p.pose.position.y, p.pose.position.z)));
      body->setUserIndex(static_cast<int>(bodies.size()));
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
    world.stepSimulation(0.02f, 0, 0.02f);
  }
  ~BareScene() {
    for (auto& b : bodies)
      world.removeRigidBody(b.get());
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

struct BareHit {
  bool hit;
  float distance;
  int index;  // of the hit collider in the scene's list
};

BareHit bareCast(BareScene& scene, const Ray& r, unsigned flags) {
  Vec3 d = r.direction / std::sqrt(r.direction.x * r.direction.x + r.direction.y * r.direction.y +
                                   r.direction.z * r.direction.z);
  btVector3 from(r.origin.x, r.origin.y, r.origin.z);
  btVector3 to = from + btVector3(d.x, d.y, d.z) * kRayLength;
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_flags = flags;
  scene.world.rayTest(from, to, cb);
  return {cb.hasHit(), cb.m_closestHitFraction * kRayLength,
          cb.hasHit() ? cb.m_collisionObject->getUserIndex() : -1};
}

// Scene 0 scattered, 1 crowd; each built once, on first use.
struct Case {
  explicit Case(int which)
      : scene(which ? makeCrowd() : makeScattered()),
        ours(scene),
        bare(scene),
        rays(which ? makeCrowdRays() : makeScatteredRays()) {}
  // Has to stay the first member, since both worlds are built from it in the initialiser list.
  std::vector<Placed> scene;
  OurScene ours;
  BareScene bare;
  std::vector<Ray> rays;
};
constexpr const char* kCaseNames[] = {"scattered", "crowd"};
Case& testCase(int which) {
  // The first call builds both scenes, whichever is asked for. main makes it through sameAnswers
  // before any benchmark runs, so the construction is not timed.
  static Case scattered(0), crowd(1);
  return which ? crowd : scattered;
}

// Our raycast asks Bullet for its exact ray-convex test; the baseline does the same work.
constexpr unsigned kExactFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

void BM_OurRaycast(benchmark::State& state) {
  Case& c = testCase(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : c.rays) {
      auto h = c.ours.world.raycast(r.origin, r.direction, kRayLength);
      hits += h.has_value();
      // Keeps the compiler from dropping a cast whose result is otherwise hardly used.
      benchmark::DoNotOptimize(h);
    }
  }
  state.counters["hits/iter"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_BareRayTest(benchmark::State& state) {
  Case& c = testCase(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : c.rays) {
      BareHit h = bareCast(c.bare, r, kExactFlags);
      hits += h.hit;
      benchmark::DoNotOptimize(h);
    }
  }
  state.counters["hits/iter"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// One soldier's capsule and head, each crowd ray tested against both on its own: the closed form
// against Bullet's exact (GJK) test of the same shape, no broadphase, no memo.
struct LoneSoldier {
  btCapsuleShape body{0.35f, 0.8f};
  btSphereShape head{0.2f};
  btCollisionObject objects[2];
  LoneSoldier() {
    objects[0].setCollisionShape(&body);
    objects[0].setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f, 0)));
    objects[1].setCollisionShape(&head);
    objects[1].setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.65f, 0)));
  }
};

// Rays from the crowd's muzzles shifted so that they pass the lone soldier at the origin.
std::vector<std::pair<btVector3, btVector3>> loneRays() {
  std::vector<std::pair<btVector3, btVector3>> out;
  for (const Ray& r : testCase(1).rays) {
    const Vec3 d = r.direction / std::sqrt(glm::dot(r.direction, r.direction));
    const Vec3 from = r.origin - Vec3(d.x, 0.f, d.z) * 3.f;
    out.emplace_back(btVector3(from.x, from.y, from.z),
                     btVector3(from.x, from.y, from.z) + btVector3(d.x, d.y, d.z) * kRayLength);
  }
  return out;
}

template <bool closedForm>
void shapeTests(benchmark::State& state) {
  static const auto rays = loneRays();
  LoneSoldier soldier;
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : rays) {
      for (btCollisionObject& o : soldier.objects) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = kExactFlags;
        if (closedForm) {
          engine::closedFormRayTest(from, to, o, cb);
        } else {
          btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to), &o,
                                          o.getCollisionShape(), o.getWorldTransform(), cb);
        }
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
      }
    }
  }
  state.counters["hits/iter"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["ns/test"] = benchmark::Counter(
      static_cast<double>(2 * rays.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_ClosedFormShapeTest(benchmark::State& state) {
  shapeTests<true>(state);
}
void BM_BulletShapeTest(benchmark::State& state) {
  shapeTests<false>(state);
}
BENCHMARK(BM_ClosedFormShapeTest)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BulletShapeTest)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Repeated so that the ratio compares medians on a shared, noisy machine (keep per-repetition
// reports: the ratio is computed from them).
BENCHMARK(BM_OurRaycast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareRayTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Repetitions also produce summary rows such as the mean and the deviation; only the real
      // runs may enter the median.
      if (r.run_type == Run::RT_Iteration) {
        // The key is put together from function and argument, as in "BM_OurRaycast/0", and leaves
        // out the repetition suffix, so the five runs gather under the name main asks for.
        times_[r.run_name.function_name + "/" + r.run_name.args].push_back(r.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Median over repetitions; 0 when the benchmark did not run.
  double median(const std::string& name) {
    std::vector<double>& t = times_[name];
    if (t.empty()) return 0.0;
    std::sort(t.begin(), t.end());
    // Five repetitions give the third smallest time; an even count gives the upper of the two
    // middle ones.
    return t[t.size() / 2];
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

// How far a point lies outside a collider's surface (inside when negative), worked out from its
// core: a sphere's centre, a capsule's segment, a box's inner box (the box less Bullet's 4 cm
// margin) widened by the radius or margin.
double surfaceGap(const Placed& p, const glm::dvec3& point) {
  constexpr double kBoxMargin = 0.04;
  const engine::ShapeDesc& s = p.shape;
  glm::dvec3 inner(0.0);
  double radius = s.radius;
  if (s.kind == engine::ShapeKind::Box) {
    inner = glm::dvec3(s.halfExtents) - kBoxMargin;
    radius = kBoxMargin;
  } else if (s.kind == engine::ShapeKind::Capsule) {
    inner.y = std::max(0.0, s.height / 2.0 - s.radius);  // capsules stand along their own y
  }
  const glm::dvec3 q =
      glm::inverse(glm::dquat(p.pose.rotation)) * (point - glm::dvec3(p.pose.position));
  return glm::length(q - glm::clamp(q, -inner, inner)) - radius;
}

glm::dvec3 unitOf(const Ray& r) {
  return glm::normalize(glm::dvec3(r.direction));
}

// How near the ray comes to a collider's surface within its first `reach` metres: the gap is
// convex along the ray, so a ternary search finds its least.
double clearance(const Placed& p, const Ray& r, double reach) {
  auto gap = [&](double t) { return surfaceGap(p, glm::dvec3(r.origin) + unitOf(r) * t); };
  double lo = 0, hi = reach;
  for (int i = 0; i < 200; ++i) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (gap(m1) < gap(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return gap((lo + hi) / 2);
}

// Both paths must answer the same rays, or the timing compares different work. Ours solves
// spheres, capsules and boxes exactly, where Bullet's iterative test stops anywhere within about a
// millimetre of the surface (along a grazing ray that can be centimetres off): a hit on the same
// collider may lie a little off Bullet's, and where Bullet's hit only touches its collider within
// that millimetre, ours may go on to another one or none. Anything else is a fault.
bool sameAnswers(int which) {
  constexpr double kBulletReach = 2e-3;
  Case& c = testCase(which);
  int same = 0, offOnes = 0, touches = 0, faults = 0;
  double furthestOff = 0;
  for (const Ray& r : c.rays) {
    auto a = c.ours.world.raycast(r.origin, r.direction, kRayLength);
    BareHit b = bareCast(c.bare, r, kExactFlags);
    if (a.has_value() == b.hit && (!b.hit || std::abs(a->distance - b.distance) <= 1e-4f)) {
      ++same;
      continue;
    }
    const Placed* bullets = b.hit ? &c.scene[static_cast<size_t>(b.index)] : nullptr;
    const bool touching =
        bullets &&
        std::abs(surfaceGap(*bullets, glm::dvec3(r.origin) + unitOf(r) * double(b.distance))) <=
            kBulletReach;
    if (touching && a && a->collider.index == static_cast<uint32_t>(b.index)) {
      ++offOnes;
      furthestOff = std::max(furthestOff, std::abs(double(a->distance - b.distance)));
    } else if (touching && clearance(*bullets, r, a ? a->distance : kRayLength) > -1e-4) {
      ++touches;  // and the ray does not truly enter Bullet's collider before our hit
    } else if (++faults <= 3) {
      std::printf("%s: ray (%g %g %g) dir (%g %g %g): ours %s %g, bare %s %g\n", kCaseNames[which],
                  r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y, r.direction.z,
                  a ? "hit" : "miss", a ? a->distance : 0.f, b.hit ? "hit" : "miss", b.distance);
    }
  }
  std::printf(
      "%s: %d of %d rays answered as Bullet's exact test answers them, %d hit the same collider up "
      "to %.1f mm off Bullet's hit, %d go past a collider Bullet's hit only touches\n",
      kCaseNames[which], same, kRays, offOnes, furthestOff * 1e3, touches);
  if (faults) std::printf("MISMATCH: %d of %d %s rays differ\n", faults, kRays, kCaseNames[which]);
  // For the record: how far Bullet's default, approximate ray test strays from the exact one.
  int off = 0;
  for (const Ray& r : c.rays) {
    BareHit exact = bareCast(c.bare, r, kExactFlags);
    BareHit fast = bareCast(c.bare, r, 0);
    off += exact.hit != fast.hit || std::abs(exact.distance - fast.distance) > 0.01f;
  }
  std::printf("%s: Bullet's default ray test is more than 1 cm off on %d of %d rays\n",
              kCaseNames[which], off, kRays);
  return faults == 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bool same = sameAnswers(0);
  same = sameAnswers(1) && same;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int which : {0, 1}) {
    const std::string arg = std::string("/").append(std::to_string(which));
    double o = reporter.median("BM_OurRaycast" + arg);
    double b = reporter.median("BM_BareRayTest" + arg);
    if (o > 0 && b > 0) {
      std::printf("raycast %s ours/bare = %.3f (target <= 1.2)\n", kCaseNames[which], o / b);
    }
  }
  const double closed = reporter.median("BM_ClosedFormShapeTest/"),
               gjk = reporter.median("BM_BulletShapeTest/");
  if (closed > 0 && gjk > 0)
    std::printf("one capsule or sphere: closed form / Bullet's exact test = %.3f\n", closed / gjk);
  benchmark::Shutdown();
  return same ? 0 : 1;
}
