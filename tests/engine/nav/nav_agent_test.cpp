/*
 * Drives NavMeshAgents through whole engine frames on a small floor with a wall, and checks that
 * agents, their GameObjects, the NavSystem's mesh and its crowd stay in step. The fixture's tests
 * share one baked mesh: loadScene hands it to the system and spawns agents inside the scene's
 * build callback, run steps fixed frames, then positions and states are compared. The last test
 * takes the other route, in which a scene's prepare step bakes the mesh and the system receives it
 * as a payload before the build callback runs.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/nav/nav_scene_bake.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/scene_payload.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 30.0;

class NavAgentTest : public ::testing::Test {
 protected:
  // Baked once for the whole suite; the tests can share it because they hold it as const. The
  // empty cache folder name turns the disk cache off, so no file left by another run is used.
  static void SetUpTestSuite() { mesh_ = NavMesh::bake(test::floorWithWall(), {}, ""); }
  static void TearDownTestSuite() { mesh_.reset(); }

  // Loads a scene whose build sets the mesh (or none) and runs `fill`.
  void loadScene(bool withMesh, const std::function<void()>& fill = {}) {
    // The callback stays in the engine's scene list after this function returns, so it holds
    // copies of withMesh and fill. What fill itself captures by reference only has to live until
    // the load below is done.
    engine_.addScene({"level", {}, [this, withMesh, fill](const std::shared_ptr<void>&) {
                        if (withMesh) nav_.setMesh(mesh_);
                        if (fill) fill();
                      }});
    // Loaded by index because each call adds another scene under the same name. The build has run
    // when this returns, so callers can use the agents right away.
    engine_.loadSceneNow(engine_.sceneCount() - 1);
  }

  // The object is placed before the component is added, so the agent starts out at that position.
  // The returned pointer belongs to the object and is valid only as long as the component exists.
  NavMeshAgent* spawn(const std::string& name, Vec3 at) {
    GameObject o = engine_.createObject(name);
    o.setPosition(at);
    return o.addComponent<NavMeshAgent>();
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i)
      engine_.runFrame(kDt);
  }

  static inline std::shared_ptr<const NavMesh> mesh_;
  Engine engine_;
  // Needs engine_ to be constructed first, so the two members must keep this order.
  NavSystem& nav_ = engine_.addSystem<NavSystem>();
  const Vec3 start_{-5.f, 0.f, 0.f};
  // The straight line from start_ is 10 long. Around a wall end at |z| = 6 the way is at least 2 *
  // sqrt(25 + 36), about 15.6, so a remaining distance above 10 shows that the path avoids the
  // wall.
  const Vec3 goal_{5.f, 0.f, 0.f};  // across the wall at x = 0
};

TEST_F(NavAgentTest, WalksAroundTheWallAndItsObjectFollowsKeepingRotation) {
  NavMeshAgent* agent = nullptr;
  const Quat turned = glm::angleAxis(1.f, kUp);
  // The destination is given during the build, before the agent joins the crowd.
  loadScene(true, [&] {
    agent = spawn("walker", start_);
    agent->gameObject().setRotation(turned);
    agent->setDestination(goal_);
  });
  GameObject body = agent->gameObject();
  float widest = 0.f;
  // 300 frames are 10 seconds; at the default speed of 3.5 that allows about 35 units, twice the
  // way around the wall. The limit ends the loop if the agent gets stuck.
  for (int i = 0; i < 300 && !agent->hasArrived(); ++i) {
    run(1);
    // Keeps the largest sideways distance seen on the way, since start and goal both lie at z = 0
    // and the end position alone would not show the route taken.
    widest = std::max(widest, std::abs(body.position().z));
  }
  EXPECT_TRUE(agent->hasArrived());
  EXPECT_LT(agent->remainingDistance(), 0.5f);
  EXPECT_LT(glm::length(body.position() - goal_), 0.5f);
  EXPECT_GT(widest, 5.5f) << "went through the wall, which ends at |z| = 6";
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_GT(std::abs(glm::dot(body.rotation(), turned)), 1.f - 1e-5f);
  EXPECT_EQ(agent->destination(), goal_);
}

TEST_F(NavAgentTest, NoSpeedOrNoTimeKeepsTheObjectStill) {
  struct Case {
    const char* name;
    float speed;
    float timeScale;
  };
  for (const Case& c : {Case{"speed 0", 0.f, 1.f}, Case{"time scale 0", 3.5f, 0.f}}) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* agent = nullptr;
    loadScene(true, [&] { agent = spawn("walker", start_); });
    agent->setSpeed(c.speed);
    ASSERT_TRUE(agent->setDestination(goal_));
    // The time scale is static and outlives the scene, so it goes back to 1 below before the next
    // case runs.
    Time::setTimeScale(c.timeScale);
    // Read back after the load instead of using start_, so that a small shift onto the mesh does
    // not count as movement.
    const Vec3 held = agent->gameObject().position();
    run(30);
    EXPECT_LT(glm::length(agent->gameObject().position() - held), 1e-4f);
    // Once allowed to move it does, so the stillness above came from the setting.
    Time::setTimeScale(1.f);
    agent->setSpeed(3.5f);
    run(30);
    EXPECT_GT(glm::length(agent->gameObject().position() - held), 1.f);
  }
}

// Objects of agents standing still are not touched again (their children would all count as
// moved); an object the game moved is put back, and one under a parent follows its agent.
TEST_F(NavAgentTest, ObjectsOfStandingAgentsStayUntouched) {
  NavMeshAgent *standing = nullptr, *walking = nullptr;
  GameObject child, carrier;
  loadScene(true, [&] {
    standing = spawn("standing", start_);
    // The child's version changes when its parent is written, even with an equal position, which
    // comparing positions would miss.
    child = engine_.createObject("child");
    child.setParent(standing->gameObject(), false);
    carrier = engine_.createObject("carrier");
    carrier.setPosition({0.f, 0.f, 8.f});
    walking = spawn("walking", {-5.f, 0.f, 8.f});
    walking->gameObject().setParent(carrier);
    walking->setDestination({5.f, 0.f, 8.f});
  });
  // Lets the agents settle on the mesh before the reference values are taken.
  run(2);
  const uint64_t held = child.transformVersion();
  const Vec3 at = standing->gameObject().position();
  run(10);
  EXPECT_EQ(child.transformVersion(), held);
  EXPECT_EQ(standing->gameObject().position(), at);
  // The agent decides where its object is: a shift of 1 made from outside is undone within one
  // frame. Moving an agent for good takes warp.
  standing->gameObject().setPosition(at + Vec3(1.f, 0.f, 0.f));
  run(1);
  EXPECT_EQ(standing->gameObject().position(), at);
  run(60);
  // World placement under the parent: walked along, still on the floor.
  const Vec3 walked = walking->gameObject().position();
  EXPECT_GT(walked.x, -3.f);
  EXPECT_NEAR(walked.y, 0.f, 0.3f);
}

TEST_F(NavAgentTest, CrowdAgentsFollowEnableDisableAndDestroy) {
  NavMeshAgent* a = nullptr;
  NavMeshAgent* b = nullptr;
  loadScene(true, [&] {
    a = spawn("a", start_);
    b = spawn("b", {-5.f, 0.f, 3.f});
  });
  EXPECT_EQ(nav_.agentCount(), 2);
  // A new mesh while a destroyed agent still waits for its onDisable: its old crowd id must not
  // remove the survivor from the new crowd.
  engine_.destroy(a->gameObject());
  // Destroying takes effect in the next frame, so the crowd is rebuilt here while the component of
  // a still exists.
  nav_.setMesh(mesh_);
  run(1);
  EXPECT_EQ(nav_.agentCount(), 1);
  ASSERT_TRUE(b->isOnNavMesh());
  ASSERT_TRUE(b->setDestination({-5.f, 0.f, 8.f}));
  run(30);
  EXPECT_GT(b->gameObject().position().z, 4.f);

  // Unlike destroying, disabling and enabling change the crowd at once, without a frame in
  // between.
  b->setEnabled(false);
  EXPECT_EQ(nav_.agentCount(), 0);
  EXPECT_FALSE(b->isOnNavMesh());
  b->setEnabled(true);
  EXPECT_EQ(nav_.agentCount(), 1);

  engine_.destroy(b->gameObject());
  run(1);
  EXPECT_EQ(nav_.agentCount(), 0);
}

TEST_F(NavAgentTest, WithoutAMeshAgentsReadNeutralAndPickUpTheMeshLater) {
  NavMeshAgent* agent = nullptr;
  loadScene(false, [&] { agent = spawn("walker", start_); });
  // The call reports failure, but the agent remembers the destination and uses it once a mesh
  // arrives.
  EXPECT_FALSE(agent->setDestination(goal_));
  EXPECT_EQ(agent->remainingDistance(), 0.f);
  EXPECT_EQ(agent->velocity(), Vec3(0.f));
  EXPECT_FALSE(agent->warp(goal_));
  // One line per kind of call, not one per call.
  EXPECT_FALSE(agent->warp(goal_));
  // Five calls of four kinds were made: setDestination, remainingDistance, velocity and warp, the
  // last one twice.
  EXPECT_EQ(engine_.trace().count("log"), 4u);
  run(10);
  EXPECT_EQ(agent->gameObject().position(), start_);
  Vec3 out{7.f};
  EXPECT_FALSE(NavMeshQuery::samplePosition(start_, 1.f, kNavAllAreas, out));

  nav_.setMesh(mesh_);
  // Setting the mesh adds waiting agents to the crowd immediately; no frame has run since.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(agent->remainingDistance(), 10.f);  // the kept destination, around the wall
  ASSERT_TRUE(agent->warp({5.f, 0.f, 5.f}));
  EXPECT_LT(glm::length(agent->gameObject().position() - Vec3(5.f, 0.f, 5.f)), 0.3f);
  // This point has no mesh near it, so the warp fails and leaves the object where the previous one
  // put it.
  EXPECT_FALSE(agent->warp({50.f, 0.f, 50.f}));
  EXPECT_LT(glm::length(agent->gameObject().position() - Vec3(5.f, 0.f, 5.f)), 0.3f);
}

TEST_F(NavAgentTest, SamplePositionSnapsWithinTheDistanceOnly) {
  loadScene(true);
  Vec3 out{7.f};
  ASSERT_TRUE(NavMeshQuery::samplePosition({3.f, 1.f, 2.f}, 2.f, kNavAllAreas, out));
  EXPECT_NEAR(out.x, 3.f, 0.05f);
  EXPECT_NEAR(out.y, 0.f, 0.3f);
  EXPECT_NEAR(out.z, 2.f, 0.05f);
  // Set to a marker value again, so the last check can tell that failed queries leave out
  // unwritten.
  out = Vec3(7.f);
  // The point is 6 above the floor and the search distance is 2. The next query repeats the point
  // that worked, but with an area mask of bit 5 alone, which nothing on this mesh matches.
  EXPECT_FALSE(NavMeshQuery::samplePosition({3.f, 6.f, 2.f}, 2.f, kNavAllAreas, out));
  EXPECT_FALSE(NavMeshQuery::samplePosition({3.f, 1.f, 2.f}, 2.f, 1u << 5, out));
  EXPECT_EQ(out, Vec3(7.f));
}

TEST_F(NavAgentTest, ClassTableReadsTheAgent) {
  NavMeshAgent* agent = nullptr;
  loadScene(true, [&] { agent = spawn("walker", start_); });
  agent->setDestination(goal_);
  // Stopping keeps the destination and the path, so remainingDistance below still reads the whole
  // way around the wall.
  agent->stop();
  std::string out;
  auto read = [&](const char* field) {
    const std::string path[] = {field};
    EXPECT_TRUE(agent->classInfo().read(agent, path, out)) << out;
    return out;
  };
  EXPECT_EQ(read("destination"), "5 0 0");
  EXPECT_EQ(read("isStopped"), "true");
  EXPECT_EQ(read("speed"), "3.5");
  EXPECT_EQ(read("velocity"), "0 0 0");
  EXPECT_GT(std::stof(read("remainingDistance")), 10.f);
}

// A scene's prepared payload reaches the NavSystem before the scene's agents exist; payloads
// that are not ours are never read as a navmesh.
TEST(NavScenePayloadTest, PreparedMeshArrivesBeforeTheSceneIsBuilt) {
  const auto cache = std::filesystem::temp_directory_path() / "commando_nav_payload_test";
  std::filesystem::remove_all(cache);
  ::setenv("COMMANDO_NAV_CACHE", cache.c_str(), 1);
  // Checked before anything is baked, since the folder is emptied and removed at the end and the
  // bake must land there.
  ASSERT_EQ(navCacheDir(), cache.string());

  Engine e;
  NavSystem& nav = e.addSystem<NavSystem>();
  std::shared_ptr<const NavMesh> meshAtBuild;
  NavScenePayload* payloadAtBuild = nullptr;
  e.addScene({"start", {}, [](const std::shared_ptr<void>&) {}});
  e.addScene({"level",
              [](const SceneProgress& p) {
                return makeScenePayload<NavScenePayload>(
                    bakeSceneNavMesh(test::floorWithWall(), {}, p));
              },
              [&](const std::shared_ptr<void>& prepared) {
                // Recorded inside the build callback, because a mesh that arrived only after the
                // build would look the same once the load is done.
                meshAtBuild = nav.mesh();
                payloadAtBuild = scenePayloadAs<NavScenePayload>(prepared);
                GameObject o = e.createObject("walker");
                o.setPosition({-5.f, 0.f, 0.f});
                o.addComponent<NavMeshAgent>()->setDestination({5.f, 0.f, 0.f});
              }});
  e.loadSceneNow(0);
  AsyncLoad load = e.requestLoadAsync(1);
  // The load advances only while frames run. Five are enough here, and the limit keeps a stuck
  // load from hanging the test.
  for (int i = 0; i < 5 && !load.isDone(); ++i)
    e.runFrame(kDt);
  ASSERT_TRUE(load.isDone());
  ASSERT_TRUE(meshAtBuild);
  ASSERT_NE(payloadAtBuild, nullptr);
  // Compares pointers: the system shares the payload's mesh and does not bake or copy another one.
  EXPECT_EQ(meshAtBuild, payloadAtBuild->mesh);
  EXPECT_GT(meshAtBuild->tileCount(), 0);
  EXPECT_EQ(nav.agentCount(), 1);
  auto* agent = &e.find("walker").requireComponent<NavMeshAgent>();
  EXPECT_GT(agent->remainingDistance(), 10.f);
  EXPECT_FALSE(std::filesystem::is_empty(cache)) << "the bake went to the cache folder";

  // Scenes whose payload carries no mesh, or is not a scene payload at all, start without one.
  struct Case {
    const char* name;
    std::shared_ptr<void> payload;
  };
  const Case cases[] = {{"none", nullptr},
                        {"foreign", std::make_shared<std::shared_ptr<const NavMesh>>(meshAtBuild)},
                        {"no nav part", makeScenePayload<ScenePayload>()},
                        {"nav without mesh", makeScenePayload<NavScenePayload>()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a mesh in place first, so that an empty one afterwards shows that sceneLoading cleared
    // it.
    nav.setMesh(meshAtBuild);
    nav.sceneLoading(c.payload);
    EXPECT_FALSE(nav.mesh());
  }
  ::unsetenv("COMMANDO_NAV_CACHE");
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace engine
