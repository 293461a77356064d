/*
 * Runs a real engine with its physics system and checks that scene objects and the physics world
 * agree: contacts come back to components as callbacks, while moves, re-parenting, switching and
 * destruction reach the colliders. Tests build their scene mostly from fixture boxes, change it
 * through game object calls, then run 0.02 s frames or ask a query directly. Contact callbacks are
 * checked only after frames have run, whereas a query must pick up earlier moves without one. Logs
 * are read through raw pointers, so a test reads them only while the object that owns them lives.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Records what the physics delivers to its object.
class ContactLog : public Component {
  COMMANDO_CLASS(ContactLog)
 public:
  std::vector<GameObject> triggers;
  std::vector<Collision> collisions;
  // When set, the other object is destroyed from inside the callback, after its handle has been
  // recorded.
  bool destroyOther = false;
  void onTriggerEnter(Collider& other) override {
    triggers.push_back(other.gameObject());
    if (destroyOther) engine::destroy(other.gameObject());
  }
  void onCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};
const ClassInfo& ContactLog::staticClassInfo() {
  // The static local is built on the first call, and later calls return a reference to that same
  // description.
  static const auto info = describeClass<ContactLog, Component>("ContactLog", [](auto&) {});
  return info;
}

// gtest constructs a fresh fixture for each test, so no object or collider carries over. The
// system pointer refers into the engine member and must not outlive it.
struct PhysicsBindingTest : ::testing::Test {
  Engine engine;
  PhysicsSystem* physics = nullptr;
  void SetUp() override { physics = &engine.addSystem<PhysicsSystem>(); }
  // Size is the full edge length and the position is the centre: a ground box of height 1 at y
  // -0.5 has its top at y 0.
  GameObject box(const char* name, Vec3 pos, Vec3 size, bool isStatic = false) {
    GameObject o = engine.createObject(name);
    o.setPosition(pos);
    auto* b = o.addComponent<BoxCollider>();
    b->size = size;
    b->isStatic = isStatic;
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(0.02);
  }
};

TEST_F(PhysicsBindingTest, TriggerOnMovingObjectReportsToBothSidesOncePerEntry) {
  GameObject zone = box("Zone", Vec3(0.f), Vec3(2.f));
  zone.requireComponent<BoxCollider>().isTrigger = true;
  auto* zoneLog = zone.addComponent<ContactLog>();
  GameObject mover = box("Mover", Vec3(10.f, 0.f, 0.f), Vec3(1.f));
  auto* moverLog = mover.addComponent<ContactLog>();

  // The frames spent outside matter as much as those inside: without them the second visit would
  // not be a new entry. The zone reaches x 1 and the mover is 1 wide, so at x 10 they are well
  // apart.
  auto visit = [&] {
    mover.setPosition(Vec3(0.f));
    steps(3);
    mover.setPosition(Vec3(10.f, 0.f, 0.f));
    steps(3);
  };
  visit();
  ASSERT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_TRUE(zoneLog->triggers[0] == mover);
  ASSERT_EQ(moverLog->triggers.size(), 1u);
  EXPECT_TRUE(moverLog->triggers[0] == zone);
  visit();
  // Two visits of three frames give 2 entries, not 6, because staying inside reports nothing more.
  EXPECT_EQ(zoneLog->triggers.size(), 2u);
  EXPECT_EQ(moverLog->triggers.size(), 2u);
}

TEST_F(PhysicsBindingTest, RigidbodyAddedAtRunTimeFallsAndReportsLanding) {
  GameObject ground = box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f), true);
  auto* groundLog = ground.addComponent<ContactLog>();
  GameObject crate = box("Crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f));
  auto* crateLog = crate.addComponent<ContactLog>();
  steps(10);
  EXPECT_FLOAT_EQ(crate.position().y, 3.f);  // kinematic until it has a body

  crate.addComponent<Rigidbody>()->mass = 5.f;
  // 150 frames are 3 s, enough to fall 2.5 units and settle. The crate's centre then rests half
  // its height, 0.5, above the ground's top at y 0.
  steps(150);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
  // One entry although the crate lies on the ground for many frames: only the start of the contact
  // is reported.
  ASSERT_EQ(crateLog->collisions.size(), 1u);
  const Collision& c = crateLog->collisions[0];
  EXPECT_TRUE(c.gameObject == ground);
  EXPECT_EQ(c.collider, ground.getComponent<BoxCollider>());
  // The normal points towards the object that receives the callback, so the crate gets it upwards
  // and the ground gets the same contact downwards.
  EXPECT_GT(c.normal.y, 0.9f);
  EXPECT_LT(c.relativeVelocity.y, -1.f);
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  EXPECT_TRUE(groundLog->collisions[0].gameObject == crate);
  EXPECT_LT(groundLog->collisions[0].normal.y, -0.9f);

  // Without its body (gone at the end of the frame) it stays where it is put.
  engine.destroy(crate.getComponent<Rigidbody>());
  steps(1);
  // The 20 frames that follow are 0.4 s, in which a body still at work would visibly pull the
  // crate down.
  crate.setPosition(Vec3(0.f, 5.f, 0.f));
  steps(20);
  EXPECT_FLOAT_EQ(crate.position().y, 5.f);
}

TEST_F(PhysicsBindingTest, MovingOrReparentingMovesTheCollider) {
  GameObject target = box("Target", Vec3(0.f), Vec3(1.f));
  auto down = [&](float x) { return physics->raycast(Vec3(x, 10.f, 0.f), Vec3(0, -1, 0), 50.f); };
  ASSERT_TRUE(down(0.f));
  EXPECT_EQ(down(0.f)->collider, target.getComponent<BoxCollider>());
  // The ray starts at y 10 and the box's top is at 0.5, hence 9.5.
  EXPECT_NEAR(down(0.f)->distance, 9.5f, 1e-3f);

  // No frame runs from here on, so each query has to bring the collider up to date itself.
  target.setPosition(Vec3(5.f, 0.f, 0.f));
  EXPECT_FALSE(down(0.f));
  ASSERT_TRUE(down(5.f));
  EXPECT_TRUE(down(5.f)->gameObject == target);

  GameObject holder = engine.createObject("Holder");
  holder.setPosition(Vec3(-20.f, 0.f, 0.f));
  target.setParent(holder, false);  // keeps the local (5,0,0): world x -15
  EXPECT_FALSE(Physics::raycast(Vec3(5.f, 10.f, 0.f), Vec3(0, -1, 0), 50.f));
  EXPECT_TRUE(Physics::raycast(Vec3(-15.f, 10.f, 0.f), Vec3(0, -1, 0), 50.f));
  // Only the parent is written. The child's local (5,0,0) now gives world (5,2,0), so its top face
  // is at y 2.5.
  holder.setPosition(Vec3(0.f, 2.f, 0.f));
  auto hit = down(5.f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

  auto near = Physics::overlapSphere(Vec3(5.f, 2.f, 0.f), 1.f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0], target.getComponent<BoxCollider>());
}

// Queries copy in only what moved since the last one; whatever happened in between (moves of
// parents, re-parenting, scaling, switching off and on, layer changes, destroys), every collider
// in the world must then stand where its object stands, on its object's layer.
TEST_F(PhysicsBindingTest, QueriesSeeEveryColliderWhereItsObjectIs) {
  // The fixed seed repeats the same sequence of changes on each run, so a failing round can be
  // replayed.
  std::mt19937 rng(11);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto coord = [&] { return std::uniform_real_distribution<float>(-8.f, 8.f)(rng); };
  std::vector<GameObject> objects;
  auto spawn = [&] {
    GameObject o = box("Box", Vec3(coord(), coord(), coord()), Vec3(0.5f + 0.1f * pick(5)));
    // The first box has to be a root, and about half of the later ones are too. The others try a
    // random earlier object as parent and stay roots if that one has been destroyed.
    if (objects.empty() || pick(2)) return objects.push_back(o);
    GameObject p = objects[pick(static_cast<int>(objects.size()))];
    if (p.valid()) o.setParent(p);
    objects.push_back(o);
  };
  for (int i = 0; i < 12; ++i)
    spawn();
  auto checkAll = [&](int round) {
    // The hit is ignored. The query is made because it copies pending moves into the world, which
    // the loop then reads directly.
    physics->raycast(Vec3(0.f, 50.f, 0.f), Vec3(0, -1, 0), 100.f);
    for (GameObject o : objects) {
      if (!o.valid()) continue;
      for (Collider* c : o.getComponents<Collider>()) {
        if (!c->colliderId()) continue;
        Pose p = physics->world().pose(c->colliderId());
        // Compared exactly, without tolerance: the world must hold the very values the object
        // reports.
        EXPECT_EQ(p.position, o.position()) << "round " << round << " " << o.path();
        EXPECT_EQ(p.rotation, o.rotation()) << "round " << round << " " << o.path();
        EXPECT_EQ(p.scale, o.lossyScale()) << "round " << round << " " << o.path();
        EXPECT_EQ(physics->world().layer(c->colliderId()), o.layer()) << "round " << round;
      }
    }
  };
  for (int round = 0; round < 300; ++round) {
    GameObject o = objects[pick(static_cast<int>(objects.size()))];
    // Skips the checks and the frame below as well, so a round that picks a destroyed object does
    // nothing.
    if (!o.valid()) continue;
    switch (pick(9)) {
      case 0:
        o.setPosition(Vec3(coord(), coord(), coord()));
        break;
      case 1:
        o.rotate(Vec3(0.f, 15.f * pick(24), 0.f));
        break;
      case 2: {
        GameObject p = objects[pick(static_cast<int>(objects.size()))];
        // A parent from below the object would close a loop in the hierarchy, so it is refused.
        // One draw in three detaches to the root, and the second argument is true half the time.
        if (p.valid() && !p.isChildOf(o)) o.setParent(pick(3) ? p : GameObject(), pick(2) == 0);
        break;
      }
      case 3:
        // Each object in the list came from the box helper, so the required collider is there.
        o.requireComponent<BoxCollider>().setEnabled(!o.requireComponent<BoxCollider>().enabled());
        break;
      case 4:
        o.setActive(!o.activeSelf());
        break;
      case 5:
        o.setLayer(pick(4));
        break;
      case 6:
        o.setLocalScale(Vec3(0.5f + 0.5f * pick(3)));
        break;
      case 7:
        // Repeated draws can give one object several colliders, which is why the check loops over
        // all of them.
        o.addComponent<SphereCollider>()->radius = 0.3f;
        break;
      case 8:
        engine::destroy(o);
        // A new box replaces the destroyed one, so the list does not run out of live objects.
        spawn();
        break;
    }
    // Checking every third round lets several changes pile up before one query has to absorb them.
    // The rarer frames mix in the work done at a frame's end.
    if (round % 3 == 0) checkAll(round);
    if (round % 10 == 0) steps(1);
  }
}

TEST_F(PhysicsBindingTest, CallbackDestroyingTheOtherObjectIsSafe) {
  GameObject zone = box("Zone", Vec3(0.f), Vec3(4.f));
  zone.requireComponent<BoxCollider>().isTrigger = true;
  zone.addComponent<ContactLog>()->destroyOther = true;
  // Added after the destroying log, so it comes second when the zone's callbacks are delivered.
  auto* second = zone.addComponent<ContactLog>();
  GameObject a = box("A", Vec3(10.f, 0.f, 0.f), Vec3(1.f));
  a.addComponent<ContactLog>();
  GameObject b = box("B", Vec3(10.f, 0.f, 0.f), Vec3(1.f));
  a.setPosition(Vec3(0.f));
  // The zone spans -2 to 2, so both visitors are inside at once and the second must still be
  // handled after the first is destroyed.
  b.setPosition(Vec3(0.5f, 0.f, 0.f));
  steps(5);
  EXPECT_FALSE(a.valid());
  EXPECT_FALSE(b.valid());
  // The second log on the zone saw nothing: the first destroyed each visitor before it.
  EXPECT_TRUE(second->triggers.empty());
  // Only the zone's own collider is left in the world.
  EXPECT_EQ(physics->world().colliderCount(), 1u);
}

TEST_F(PhysicsBindingTest, DisabledOrInactiveColliderIsNotHit) {
  GameObject target = box("Target", Vec3(0.f), Vec3(1.f));
  auto cast = [&] { return Physics::raycast(Vec3(0.f, 10.f, 0.f), Vec3(0, -1, 0), 50.f); };
  ASSERT_TRUE(cast());
  // No frame runs in this test, so each switch has to show in the very next query.
  target.requireComponent<BoxCollider>().setEnabled(false);
  EXPECT_FALSE(cast());
  target.requireComponent<BoxCollider>().setEnabled(true);
  EXPECT_TRUE(cast());
  target.setActive(false);
  EXPECT_FALSE(cast());
  target.setActive(true);
  EXPECT_TRUE(cast());
}

TEST_F(PhysicsBindingTest, KeptHitReadsNullOnceItsColliderIsGone) {
  GameObject target = box("Target", Vec3(0.f), Vec3(1.f));
  auto hit = Physics::raycast(Vec3(0.f, 10.f, 0.f), Vec3(0, -1, 0), 50.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), target.getComponent<BoxCollider>());
  engine::destroy(target);
  // Destruction completes at the end of a frame, so one has to run before the kept hit reads null.
  steps(1);
  EXPECT_EQ(hit->collider.get(), nullptr);
  EXPECT_FALSE(hit->gameObject.valid());
  // A new collider in the freed slot is not the kept one.
  box("Other", Vec3(0.f), Vec3(1.f));
  EXPECT_TRUE(Physics::raycast(Vec3(0.f, 10.f, 0.f), Vec3(0, -1, 0), 50.f));
  EXPECT_EQ(hit->collider.get(), nullptr);
}

TEST_F(PhysicsBindingTest, CharacterControllerMovesItsObjectAndStopsOnGround) {
  box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f), true);
  box("Wall", Vec3(3.f, 1.f, 0.f), Vec3(1.f, 2.f, 4.f), true);
  GameObject player = engine.createObject("Player");
  player.setPosition(Vec3(0.f, 0.5f, 0.f));
  auto* cc = player.addComponent<CharacterController>();
  // Asks for 2 units down with only 0.5 free, so the ground must cut the move short at y 0.
  unsigned flags = cc->move(Vec3(0.f, -2.f, 0.f));
  EXPECT_TRUE(flags & kCollidedBelow);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(player.position().y, 0.f, 0.05f);
  flags = cc->move(Vec3(5.f, 0.f, 0.f));
  EXPECT_TRUE(flags & kCollidedSides);
  EXPECT_NEAR(player.position().x, 2.f, 0.05f);  // wall face at 2.5, radius 0.5
  // Moved by game code, the capsule follows before the next move.
  player.setPosition(Vec3(-5.f, 0.f, 0.f));
  cc->move(Vec3(1.f, 0.f, 0.f));
  // A capsule left at its old place near x 2 would not end at -5 + 1 = -4.
  EXPECT_NEAR(player.position().x, -4.f, 0.05f);
}

}  // namespace
}  // namespace engine
