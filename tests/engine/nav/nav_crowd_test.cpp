/*
 * Checks a crowd of walking agents through its public calls alone: add agents, give destinations,
 * advance fixed updates, then read back position, velocity and remaining distance. The fixture
 * tests share one baked floor with a wall but get a new crowd each, while the standalone tests
 * bake their own scenes. Two tests run a pair of crowds in lockstep, giving both the same orders
 * and demanding equal results with no tolerance, so an order given to one must also reach the
 * other before the next update.
 */
#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/engine/assert_catcher.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

// Thirty updates make one simulated second, so the loop counts below read as time: 15 is half a
// second, 300 is ten.
constexpr float kDt = 1.f / 30.f;

class NavCrowdTest : public ::testing::Test {
 protected:
  // Baked once for the suite, since the tests only read the mesh. It is in place before the first
  // fixture builds its crowd from it.
  static void SetUpTestSuite() { mesh_ = NavMesh::bake(test::floorWithWall(), {}, ""); }
  static void TearDownTestSuite() { mesh_.reset(); }

  // Runs until the agent arrives or `seconds` pass; returns the largest |z| seen on the way.
  float walk(AgentId id, float seconds) {
    float widest = 0.f;
    // Arrival is tested before each update, so an agent that has already arrived is not advanced
    // and the result is 0. Callers check hasArrived afterwards, because running out of time ends
    // the loop just as quietly.
    for (float t = 0.f; t < seconds && !crowd_.hasArrived(id); t += kDt) {
      crowd_.update(kDt);
      widest = std::max(widest, std::abs(crowd_.position(id).z));
    }
    return widest;
  }

  void expectHeldStill(AgentId id, int updates) {
    const Vec3 held = crowd_.position(id);
    for (int i = 0; i < updates; ++i)
      crowd_.update(kDt);
    // Only the first and last positions are compared, within a tenth of a millimetre, but the
    // velocity must be exactly zero.
    EXPECT_LT(glm::length(crowd_.position(id) - held), 1e-4f);
    EXPECT_EQ(crowd_.velocity(id), Vec3(0.f));
  }

  static inline std::shared_ptr<const NavMesh> mesh_;
  NavCrowd crowd_{mesh_, 16};
  const Vec3 start_{-5.f, 0.f, 0.f};
  const Vec3 goal_{5.f, 0.7f, 0.f};  // above the floor; snapped when set, read back as given
};

TEST_F(NavCrowdTest, WalksAroundTheWallToTheDestination) {
  const AgentId id = crowd_.addAgent(start_, {});
  ASSERT_TRUE(id);
  // Without a destination there is nothing left to walk, so the distance reads 0.
  EXPECT_EQ(crowd_.remainingDistance(id), 0.f);
  ASSERT_TRUE(crowd_.setDestination(id, goal_));
  EXPECT_EQ(crowd_.destination(id), goal_);
  // Around an end of the wall: at least 2 * hypot(5, 6.5), far more than the 10 m straight line.
  EXPECT_GT(crowd_.remainingDistance(id), 15.f);
  EXPECT_LT(crowd_.remainingDistance(id), 20.f);

  crowd_.update(kDt);
  EXPECT_GT(glm::length(crowd_.desiredVelocity(id)), 1.f);
  const float widest = walk(id, 30.f);
  // The wall ends at z = 6 and z = -6, so a larger |z| proves that the agent went round an end and
  // not through.
  EXPECT_GT(widest, 6.f);
  EXPECT_TRUE(crowd_.hasArrived(id));
  EXPECT_LT(crowd_.remainingDistance(id), 0.5f);
  // Height is left out because the goal floats 0.7 m above the floor. The goal's z is 0, so the
  // agent's own z is already the error on that axis.
  EXPECT_LT(glm::length(Vec3(crowd_.position(id).x - goal_.x, 0.f, crowd_.position(id).z)), 0.1f);
  expectHeldStill(id, 10);
  EXPECT_EQ(crowd_.destination(id), goal_);
}

TEST_F(NavCrowdTest, RemainingDistanceFallsByTheDistanceWalked) {
  const AgentId id = crowd_.addAgent(start_, {});
  crowd_.setDestination(id, goal_);
  const float initial = crowd_.remainingDistance(id);
  float walked = 0.f;
  for (int i = 0; i < 60; ++i) {
    const Vec3 before = crowd_.position(id);
    crowd_.update(kDt);
    // Summing the step of each update follows the bends of the route, which the straight distance
    // between start and end would cut short.
    walked += glm::length(crowd_.position(id) - before);
  }
  EXPECT_GT(walked, 4.f);
  EXPECT_NEAR(initial - crowd_.remainingDistance(id), walked, 0.3f);
}

TEST_F(NavCrowdTest, StoppedAgentHoldsStillThenResumes) {
  const AgentId id = crowd_.addAgent(start_, {});
  crowd_.setDestination(id, goal_);
  for (int i = 0; i < 15; ++i)
    crowd_.update(kDt);
  ASSERT_GT(glm::length(crowd_.velocity(id)), 1.f);
  const float left = crowd_.remainingDistance(id);

  crowd_.stop(id);
  EXPECT_TRUE(crowd_.isStopped(id));
  // The held position is taken straight after stop, so the agent may not coast even though it was
  // moving faster than 1 m/s.
  expectHeldStill(id, 20);
  // Stopping keeps the destination and the distance to it, which is why resume needs no new
  // setDestination.
  EXPECT_NEAR(crowd_.remainingDistance(id), left, 0.01f);

  crowd_.resume(id);
  EXPECT_FALSE(crowd_.isStopped(id));
  walk(id, 30.f);
  EXPECT_TRUE(crowd_.hasArrived(id));
}

TEST_F(NavCrowdTest, ZeroSpeedHoldsStill) {
  AgentParams params;
  params.speed = 0.f;
  const AgentId id = crowd_.addAgent(start_, params);
  crowd_.setDestination(id, goal_);
  expectHeldStill(id, 30);
  // Standing still is not arriving: with speed 0 the destination stays pending, and raising the
  // speed is enough to set the agent off.
  EXPECT_FALSE(crowd_.hasArrived(id));

  crowd_.setSpeed(id, 5.f);
  EXPECT_EQ(crowd_.speed(id), 5.f);
  walk(id, 30.f);
  EXPECT_TRUE(crowd_.hasArrived(id));
}

TEST_F(NavCrowdTest, StopsAtTheStoppingDistance) {
  AgentParams params;
  params.stoppingDistance = 2.f;
  // At z = -8 the straight line passes beyond the wall's end at z = -6, so nothing bends the
  // route. Walking from x = -5 towards x = 5 and halting 2 m short gives x = 3.
  const AgentId id = crowd_.addAgent({-5.f, 0.f, -8.f}, params);
  crowd_.setDestination(id, {5.f, 0.f, -8.f});
  walk(id, 30.f);
  ASSERT_TRUE(crowd_.hasArrived(id));
  EXPECT_NEAR(crowd_.position(id).x, 3.f, 0.2f);
  // The distance reads 0 here although the goal itself is still about 2 m away.
  EXPECT_EQ(crowd_.remainingDistance(id), 0.f);
  expectHeldStill(id, 10);
}

TEST_F(NavCrowdTest, WarpMovesAtOnceAndReplans) {
  const AgentId id = crowd_.addAgent(start_, {});
  crowd_.setDestination(id, goal_);
  // No update runs between the warp and the reads, so position and distance must change at once.
  // From x = 4 to the goal at x = 5 leaves 1 m, where the walk round the wall was over 15 m.
  ASSERT_TRUE(crowd_.warp(id, {4.f, 1.f, 0.f}));
  EXPECT_NEAR(crowd_.position(id).x, 4.f, 0.01f);
  EXPECT_NEAR(crowd_.position(id).y, 0.f, 0.25f);
  EXPECT_NEAR(crowd_.remainingDistance(id), 1.f, 0.1f);
  // A point 30 m off the floor is refused, and the agent stays where the first warp put it.
  EXPECT_FALSE(crowd_.warp(id, {40.f, 0.f, 0.f}));
  EXPECT_NEAR(crowd_.position(id).x, 4.f, 0.01f);
}

TEST_F(NavCrowdTest, SetVelocityOverridesTheCurrentVelocity) {
  const AgentId id = crowd_.addAgent(start_, {});
  crowd_.setDestination(id, goal_);
  for (int i = 0; i < 30; ++i)
    crowd_.update(kDt);
  crowd_.setVelocity(id, Vec3(0.f));
  EXPECT_EQ(crowd_.velocity(id), Vec3(0.f));
  crowd_.update(kDt);
  // Acceleration limits how fast it picks up again.
  EXPECT_LE(glm::length(crowd_.velocity(id)), crowd_.acceleration(id) * kDt + 1e-3f);
}

TEST_F(NavCrowdTest, RemovedIdsGoStaleAndFullCrowdsRefuse) {
  NavCrowd small(mesh_, 2);
  const AgentId a = small.addAgent(start_, {});
  const AgentId b = small.addAgent(goal_, {});
  ASSERT_TRUE(a && b);
  // Both slots are taken, so the third add returns an id that tests false.
  EXPECT_FALSE(small.addAgent(start_, {}));
  small.removeAgent(a);
  EXPECT_FALSE(small.contains(a));
  // A stale id is harmless to use: orders return false and reads give zero.
  EXPECT_FALSE(small.setDestination(a, goal_));
  EXPECT_EQ(small.position(a), Vec3(0.f));
  const AgentId c = small.addAgent(start_, {});
  ASSERT_TRUE(c);
  EXPECT_NE(c, a);  // same slot, new id
  EXPECT_FALSE(small.contains(a));
  EXPECT_EQ(small.agentCount(), 2);
}

// Detour trusts what it is given: one NaN target or velocity would spread through the avoidance
// to every agent near it. Such inputs are refused and change nothing.
TEST_F(NavCrowdTest, NonFiniteOrFarInputsAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each axis gets a bad component in turn. The last entry is finite but far outside the level, so
  // a check for finiteness alone would let it through.
  const Vec3 bad[] = {{nan, 0.f, 0.f}, {0.f, inf, 0.f}, {0.f, 0.f, -inf}, {1e30f, 0.f, 0.f}};
  const AgentId id = crowd_.addAgent(start_, {});
  const AgentId other = crowd_.addAgent({-5.f, 0.f, 1.5f}, {});
  ASSERT_TRUE(crowd_.setDestination(id, goal_));
  for (int i = 0; i < 10; ++i)
    crowd_.update(kDt);
  for (const Vec3& p : bad) {
    const Vec3 at = crowd_.position(id);
    const float left = crowd_.remainingDistance(id);
    EXPECT_FALSE(crowd_.setDestination(id, p)) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(crowd_.destination(id), goal_);
    EXPECT_FALSE(crowd_.warp(id, p));
    EXPECT_EQ(crowd_.position(id), at);
    EXPECT_EQ(crowd_.remainingDistance(id), left);
    const Vec3 velocity = crowd_.velocity(id);
    crowd_.setVelocity(id, p);
    EXPECT_EQ(crowd_.velocity(id), velocity);
    EXPECT_FALSE(crowd_.addAgent(p, {}));
    AgentParams params;
    // The sum carries the bad component over into a scalar: NaN, infinity, minus infinity and 1e30
    // in turn.
    params.speed = p.x + p.y + p.z;
    EXPECT_FALSE(crowd_.addAgent(start_, params));
    crowd_.setSpeed(id, params.speed);
    crowd_.setAcceleration(id, params.speed);
    // The agent was added with default parameters, so the defaults are what must survive the
    // refused setters.
    EXPECT_EQ(crowd_.speed(id), AgentParams{}.speed);
    EXPECT_EQ(crowd_.acceleration(id), AgentParams{}.acceleration);
  }
  EXPECT_EQ(crowd_.agentCount(), 2);
  walk(id, 30.f);
  EXPECT_TRUE(crowd_.hasArrived(id));
  // The neighbour starts 1.5 m away, near enough to pick up a NaN through avoidance.
  for (AgentId a : {id, other}) {
    const Vec3 p = crowd_.position(a);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

TEST(NavCrowd, AThousandAgentsMove) {
  NavGeometry g;
  appendBox(g, {0.f, -0.1f, 0.f}, {40.f, 0.1f, 40.f});
  NavCrowd crowd(NavMesh::bake(g, {}, ""));
  std::vector<AgentId> ids;
  for (int i = 0; i < 1000; ++i) {
    // Rows of 32 agents, 2.2 m apart, span -35 to 33.2 on both axes and fit the 80 m floor. Each
    // destination is the start mirrored through the centre, so the streams cross.
    const Vec3 at(-35.f + 2.2f * static_cast<float>(i % 32), 0.f,
                  -35.f + 2.2f * static_cast<float>(i / 32));
    ids.push_back(crowd.addAgent(at, {}));
    ASSERT_TRUE(ids.back());
    crowd.setDestination(ids.back(), Vec3(-at.x, 0.f, -at.z));
  }
  for (int i = 0; i < 30; ++i)
    crowd.update(kDt);
  int moving = 0;
  for (AgentId id : ids) {
    const Vec3 p = crowd.position(id);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    moving += glm::length(crowd.velocity(id)) > 1.f;
  }
  EXPECT_GT(moving, 900);
}

// Agents that want no speed skip the avoidance sampling; a crowd closing in on one point, most
// of it stopped in a press (as soldiers stand and fire) while others push through, resume and
// arrive, must walk exactly as with the sampling run for everyone.
TEST(NavCrowd, SkippingIdleAvoidanceChangesNoPosition) {
  NavGeometry g;
  appendBox(g, {0.f, -0.1f, 0.f}, {30.f, 0.1f, 30.f});
  const auto mesh = NavMesh::bake(g, {}, "");
  NavCrowd fast(mesh, 64), full(mesh, 64);
  full.setSkipIdleAvoidance(false);
  std::vector<AgentId> a, b;
  for (int i = 0; i < 48; ++i) {
    // Each agent is turned about 137.5 degrees from the last and set 0.4 m further out, which
    // spreads them in a spiral from 6 m to 24.8 m.
    const float angle = static_cast<float>(i) * 2.39996f;
    const float r = 6.f + 0.4f * static_cast<float>(i);
    const Vec3 at(r * std::cos(angle), 0.f, r * std::sin(angle));
    a.push_back(fast.addAgent(at, {}));
    b.push_back(full.addAgent(at, {}));
    fast.setDestination(a.back(), Vec3(0.f));
    full.setDestination(b.back(), Vec3(0.f));
  }
  int stopped = 0;
  for (int frame = 0; frame < 900; ++frame) {
    fast.update(kDt);
    full.update(kDt);
    for (size_t i = 0; i < a.size(); ++i) {
      const Vec3 p = fast.position(a[i]);
      // Equality is checked before any order is given, so decisions read from the fast crowd alone
      // hold for both.
      ASSERT_EQ(p, full.position(b[i])) << "agent " << i << " frame " << frame;
      ASSERT_EQ(fast.desiredVelocity(a[i]), full.desiredVelocity(b[i]));
      // Near the point most stop; every so often one walks off elsewhere and comes back.
      if (!fast.isStopped(a[i]) && glm::length(p) < 4.f && i % 4 != 0) {
        fast.stop(a[i]);
        full.stop(b[i]);
        ++stopped;
      }
      // This fires at frames 149, 299, 449 and so on up to 899, for the groups i % 6 = 0 to 5 in
      // turn. Groups 0, 2 and 4 are sent a quarter turn round the centre, groups 1, 3 and 5 to the
      // centre itself.
      if (frame % 150 == 149 && i % 6 == static_cast<size_t>(frame / 150)) {
        const Vec3 away(p.z, 0.f, -p.x);
        for (auto [c, id] : {std::pair{&fast, a[i]}, std::pair{&full, b[i]}}) {
          c->resume(id);
          c->setDestination(id, frame % 300 == 149 ? away : Vec3(0.f));
        }
      }
    }
  }
  // Guards against an empty pass: without enough stops the skipped sampling would hardly be
  // exercised.
  EXPECT_GT(stopped, 24);
}

// A crowd makes room as agents come. Agents already walking (some stopped, some gone and their
// slots empty) must walk on exactly as in a crowd that had the room from the start.
TEST(NavCrowd, GrowingKeepsEveryAgentAsItWas) {
  NavGeometry g;
  appendBox(g, {0.f, -0.1f, 0.f}, {30.f, 0.1f, 30.f});
  appendBox(g, {0.f, 1.f, 0.f}, {6.f, 1.f, 0.5f});  // a wall to walk round
  const auto mesh = NavMesh::bake(g, {}, "");
  NavCrowd grown(mesh, 256), roomy(mesh, 256);
  // The only difference between the two crowds: this one has its full room before the first agent
  // comes.
  roomy.reserve(256);
  std::vector<AgentId> a, b;
  auto add = [&](int i) {
    const float angle = static_cast<float>(i) * 2.39996f;
    const float r = 3.f + 0.3f * static_cast<float>(i);
    const Vec3 at(r * std::cos(angle), 0.f, r * std::sin(angle));
    a.push_back(grown.addAgent(at, {}));
    b.push_back(roomy.addAgent(at, {}));
    // Ids must match too, also when later agents are added after some have been removed.
    ASSERT_EQ(a.back(), b.back());
    const Vec3 to(-at.x, 0.f, -at.z);
    grown.setDestination(a.back(), to);
    roomy.setDestination(b.back(), to);
  };
  auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      grown.update(kDt);
      roomy.update(kDt);
      for (size_t i = 0; i < a.size(); ++i) {
        // Removed agents stay in both lists, so this also compares what their stale ids answer.
        ASSERT_EQ(grown.position(a[i]), roomy.position(b[i])) << "agent " << i << " frame " << f;
        ASSERT_EQ(grown.velocity(a[i]), roomy.velocity(b[i]));
        ASSERT_EQ(grown.remainingDistance(a[i]), roomy.remainingDistance(b[i]));
      }
    }
  };
  for (int i = 0; i < 30; ++i)
    add(i);
  run(60);
  for (size_t i : {3u, 11u}) {
    grown.removeAgent(a[i]);
    roomy.removeAgent(b[i]);
  }
  for (size_t i : {5u, 6u}) {
    grown.stop(a[i]);
    roomy.stop(b[i]);
  }
  run(30);
  // Seventy more agents arrive while the first are under way, two are stopped and two are gone,
  // leaving 100 - 2 = 98.
  for (int i = 30; i < 100; ++i)
    add(i);
  EXPECT_EQ(grown.agentCount(), 98);
  run(200);
}

TEST(NavCrowd, UnreachableDestinationLeadsToTheClosestEdge) {
  NavGeometry g;
  appendBox(g, {-5.f, -0.1f, 0.f}, {5.f, 0.1f, 5.f});
  appendBox(g, {8.f, -0.1f, 0.f}, {2.f, 0.1f, 5.f});  // an island 3 m off the main floor
  NavCrowd crowd(NavMesh::bake(g, {}, ""));
  const AgentId id = crowd.addAgent({-5.f, 0.f, 0.f}, {});
  ASSERT_TRUE(crowd.setDestination(id, {8.f, 0.f, 0.f}));
  for (int i = 0; i < 300; ++i)
    crowd.update(kDt);
  EXPECT_FALSE(crowd.hasArrived(id));
  // The main floor ends at x = 0 and the mesh about half a metre before it, so the agent waits
  // near -0.5. The remaining distance still runs to the requested point: 8 + 0.5 = 8.5.
  EXPECT_NEAR(crowd.position(id).x, -0.5f, 0.3f);
  EXPECT_NEAR(crowd.remainingDistance(id), 8.5f, 0.5f);
}

TEST(NavCrowdSetUp, RefusesAMissingMeshOrAnAgentCountDetourCannotHold) {
  const auto mesh = NavMesh::bake(test::floorWithWall(), {}, "");
  const struct {
    std::shared_ptr<const NavMesh> mesh;
    int maxAgents;
  } cases[] = {{nullptr, 8}, {mesh, 0}, {mesh, -1}, {mesh, 0xFFFF}};
  // Each case breaks one condition only. 0xFFFF is 65535, one above the largest count allowed.
  for (const auto& c : cases)
    EXPECT_EQ(test::failedAssert([&] { NavCrowd crowd(c.mesh, c.maxAgents); }),
              "a crowd needs a mesh and 1 to 65534 agents")
        << c.maxAgents;
  // The smallest allowed count passes, and an empty message means that no assert failed.
  EXPECT_EQ(test::failedAssert([&] { NavCrowd crowd(mesh, 1); }), "");
}

}  // namespace
}  // namespace engine
