// Sweep-and-slide movement for character capsules. Each move: push out of anything overlapping,
// step up by the step offset, move up (jumps), slide sideways, then sweep down to land, snapping
// to the ground when it was grounded before.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

const btVector3 kUpBt(0, 1, 0);
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Hits whose normal is this close to perpendicular to the motion are grazes, not blocks.
constexpr float kGrazeDot = 1e-3f;

struct SweepHit {
  bool hit = false;
  float travel = 0.f;  // free distance along the sweep
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

// Reads a candidate's answer back from the memo, or records it while Bullet tests the candidate;
// the record is written when the next candidate comes or the query returns.
struct MemoTap {
  CharacterMemo* memo = nullptr;  // null: every test runs
  CharacterMemo::Kind kind = CharacterMemo::Kind::Sweep;
  const btConvexShape* own = nullptr;
  btVector3 from{0, 0, 0};
  btVector3 to{0, 0, 0};
  int* reused = nullptr;
  bool pending = false;
  bool spoiled = false;  // the test did something an answer cannot repeat
  CharacterMemo::Key key{};
  CharacterMemo::Answer answer;

  void begin(CharacterMemo* m, CharacterMemo::Kind k, const btConvexShape* shape,
             const btVector3& start, const btVector3& end, int* reusedCount) {
    memo = m;
    kind = k;
    own = shape;
    from = start;
    to = end;
    reused = reusedCount;
  }
  bool lookUp(const btCollisionObject& other, btScalar closest, CharacterMemo::Answer& found) {
    finish();
    if (!memo || !CharacterMemo::makeKey(kind, *own, from, to, closest, other, key)) return false;
    if (memo->find(key, found)) {
      ++*reused;
      return true;
    }
    pending = true;
    spoiled = false;
    answer = {};
    return false;
  }
  void finish() {
    if (pending && !spoiled) memo->add(key, answer);
    pending = false;
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* selfObject, int mask, const btVector3& from,
                const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(selfObject), dir((to - from).normalized()) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self || !obj->hasContactResponse()) return false;
    // Bullet asks through a const callback, but this one is ours and not const.
    auto& me = const_cast<SweepCallback&>(*this);
    CharacterMemo::Answer a;
    if (!me.tap.lookUp(*obj, m_closestHitFraction, a)) return true;
    if (a.added) {
      btCollisionWorld::LocalConvexResult r(obj, nullptr, a.normal, a.point, a.fraction);
      me.addSingleResult(r, true);
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    if (tap.pending) {
      // A convex candidate reports at most one hit, in world space.
      if (tap.answer.added || !normalInWorld || r.m_localShapeInfo) tap.spoiled = true;
      tap.answer = {true, r.m_hitNormalLocal, r.m_hitPointLocal, r.m_hitFraction};
    }
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are leaving or sliding along must not stop us.
    if (n.dot(dir) > -kGrazeDot) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const btCollisionObject* self;
  btVector3 dir;
  MemoTap tap;
};

struct FaceRay : btCollisionWorld::ClosestRayResultCallback {
  FaceRay(const btCollisionObject* selfObject, int mask, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), self(selfObject) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return obj != self && obj->hasContactResponse();
  }
  const btCollisionObject* self;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* selfObject, const btCollisionObject* probeObject,
                      int mask)
      : self(selfObject), probe(probeObject) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self || !obj->hasContactResponse()) return false;
    // Only tests that found nothing to push out of are remembered.
    CharacterMemo::Answer a;
    return !const_cast<PenetrationCallback&>(*this).tap.lookUp(*obj, 0, a);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    tap.spoiled = true;
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    btVector3 out = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // Several points on one object share a normal: push by the deepest, not their sum.
    for (Push& p : pushes) {
      if (p.object == other) {
        if (depth > p.depth) p = {other, depth, out};
        return 0;
      }
    }
    pushes.push_back({other, depth, out});
    return 0;
  }
  struct Push {
    const btCollisionObject* object;
    float depth;
    btVector3 out;
  };
  const btCollisionObject* self;
  const btCollisionObject* probe;
  std::vector<Push> pushes;
  MemoTap tap;
};

class CharacterMover {
 public:
  CharacterMover(PhysicsWorld::Impl& w, ColliderSlot& c)
      : w_(w),
        c_(c),
        mask_(static_cast<int>(w.filter.layerMask(c.options.layer))),
        skin_(std::max(0.f, c.character.skinWidth)),
        stepOffset_(std::max(0.f, c.character.stepOffset)),
        walkableDot_(std::cos(glm::radians(std::clamp(c.character.slopeLimit, 0.f, 90.f)))) {}

  MoveResult move(const btVector3& displacement) {
    if (c_.character.reuseAnswers && w_.characterMemo) {
      if (!c_.memo) c_.memo = std::make_unique<CharacterMemo>();
      memo_ = c_.memo.get();
    } else if (c_.memo) {
      c_.memo->clear();
    }
    btVector3 start = c_.body->getWorldTransform().getOrigin();
    pos_ = start;
    depenetrate();
    btVector3 from = pos_;
    btVector3 horizontal(displacement.x(), 0, displacement.z());
    bool wasGrounded = c_.grounded;
    bool canStep = wasGrounded && displacement.y() <= 0.f && horizontal.length2() > 1e-12f;
    Outcome o = attempt(from, displacement, wasGrounded, canStep);
    // Stepping up must not carry us onto a slope too steep to stand on.
    if (canStep && o.onSteep) o = attempt(from, displacement, wasGrounded, false);

    c_.grounded = o.result.grounded;
    btTransform t = c_.body->getWorldTransform();
    t.setOrigin(pos_);
    c_.body->setWorldTransform(t);
    if (c_.body->getBroadphaseHandle()) w_.world.updateSingleAabb(c_.body.get());
    Quat rot = glm::normalize(c_.pose.rotation);
    c_.pose.position = toVec3(pos_) - rot * scaledCenter(c_.desc, c_.pose.scale);
    o.result.moved = toVec3(pos_ - start);
    o.result.reusedAnswers = reused_;
    if (memo_) memo_->roll();
    return o.result;
  }

 private:
  struct Outcome {
    MoveResult result;
    bool onSteep = false;
  };

  Outcome attempt(const btVector3& from, const btVector3& d, bool wasGrounded, bool step) {
    pos_ = from;
    result_ = {};
    float stepUp = 0.f;
    if (step && stepOffset_ > 0.f) {
      stepUp = cast(kUpBt, stepOffset_).travel;
      pos_ += kUpBt * stepUp;
    }
    if (d.y() > 0.f) slide(kUpBt * d.y(), false);
    slide(btVector3(d.x(), 0, d.z()), true);

    Outcome o;
    float fall = std::max(0.f, -d.y()) + stepUp;
    float snap = wasGrounded && d.y() <= 0.f ? stepOffset_ : 0.f;
    float probe = fall + snap;
    if (probe > 0.f) {
      SweepHit s = cast(-kUpBt, probe);
      float reach = s.travel;
      // Ground higher than a step above where the move started is an edge caught while stepped
      // up, not something to stand on.
      bool withinStep = s.point.y() <= bottom(from) + stepOffset_ + skin_;
      if (s.hit && withinStep &&
          (s.normal.y() >= walkableDot_ || (s.normal.y() > 0.f && walkableFaceAt(s.point)))) {
        pos_ -= kUpBt * reach;
        result_.grounded = true;
        result_.hitBelow = true;
      } else if (s.hit && reach <= fall) {
        // Too steep to stand on: slide the rest of the fall along it.
        pos_ -= kUpBt * reach;
        o.onSteep = true;
        result_.hitSides = true;
        btVector3 rest = -kUpBt * (fall - reach);
        slide(rest - s.normal * rest.dot(s.normal), false);
      } else {
        pos_ -= kUpBt * fall;
      }
    }
    o.result = result_;
    return o;
  }

  // Moves by delta, sliding along what it hits. Sideways moves treat every surface as a vertical
  // wall: height is gained only by the step-up and the landing sweep, which respect the step
  // offset and the slope limit.
  void slide(btVector3 delta, bool sideways) {
    btVector3 original = delta;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = delta.length();
      if (len < 1e-6f) return;
      btVector3 dir = delta / len;
      SweepHit s = cast(dir, len);
      pos_ += dir * s.travel;
      if (!s.hit) return;
      float travel = s.travel;
      note(s.normal);
      btVector3 n = s.normal;
      if (sideways) {
        n.setY(0);
        if (n.length2() < 1e-8f) return;
        n.normalize();
      }
      btVector3 rest = dir * (len - travel);
      delta = rest - n * rest.dot(n);
      // Never slide back against the requested motion; that is how corners jitter.
      if (delta.dot(original) <= 0.f) return;
    }
  }

  void note(const btVector3& n) {
    if (n.y() >= walkableDot_) {
      result_.hitBelow = true;
    } else if (n.y() < -0.5f) {
      result_.hitAbove = true;
    } else {
      result_.hitSides = true;
    }
  }

  float bottom(const btVector3& center) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*c_.shape);
    return center.y() - capsule.getHalfHeight() - capsule.getRadius();
  }

  // How far the capsule can go from pos_ along unit dir, up to len, keeping the skin to
  // whatever it hits. The sweep reaches a skin further so the gap holds even when the move
  // itself ends right at a surface.
  SweepHit cast(const btVector3& dir, float len) {
    float reach = len + skin_;
    btVector3 to = pos_ + dir * reach;
    SweepCallback cb(c_.body.get(), mask_, pos_, to);
    const auto* shape = static_cast<const btConvexShape*>(c_.shape.get());
    cb.tap.begin(memo_, CharacterMemo::Kind::Sweep, shape, pos_, to, &reused_);
    btTransform a(btQuaternion::getIdentity(), pos_);
    btTransform b(btQuaternion::getIdentity(), to);
    w_.world.convexSweepTest(shape, a, b, cb);
    cb.tap.finish();
    if (!cb.hasHit()) return {false, len, btVector3(0, 0, 0), btVector3(0, 0, 0)};
    float travel = std::clamp(cb.m_closestHitFraction * reach - skin_, 0.f, len);
    return {true, travel, cb.m_hitNormalWorld.normalized(), cb.m_hitPointWorld};
  }

  // The capsule's round bottom meets step edges with a slanted normal. What counts for standing
  // is the face under the contact: probe it with a short ray, nudged outwards from the capsule
  // axis so that it lands on the step top rather than past the edge.
  bool walkableFaceAt(const btVector3& point) const {
    btVector3 out(point.x() - pos_.x(), 0, point.z() - pos_.z());
    if (out.length2() > 1e-8f) out = out.normalized() * 0.01f;
    btVector3 from = point + out + kUpBt * 0.05f;
    btVector3 to = from - kUpBt * 0.1f;
    FaceRay ray(c_.body.get(), mask_, from, to);
    w_.world.rayTest(from, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkableDot_;
  }

  // Something moved into the capsule since the last move: push it out before sweeping, since
  // sweeps that start inside geometry report nothing useful.
  void depenetrate() {
    btCollisionObject probe;
    probe.setCollisionShape(c_.shape.get());
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos_));
      PenetrationCallback cb(c_.body.get(), &probe, mask_);
      cb.tap.begin(memo_, CharacterMemo::Kind::Contact,
                   static_cast<const btConvexShape*>(c_.shape.get()), pos_, pos_, &reused_);
      w_.world.contactTest(&probe, cb);
      cb.tap.finish();
      if (cb.pushes.empty()) return;
      for (const auto& p : cb.pushes)
        pos_ += p.out * p.depth;
    }
  }

  PhysicsWorld::Impl& w_;
  ColliderSlot& c_;
  int mask_;
  float skin_;
  float stepOffset_;
  float walkableDot_;
  btVector3 pos_{0, 0, 0};
  MoveResult result_;
  CharacterMemo* memo_ = nullptr;
  int reused_ = 0;
};

}  // namespace

void PhysicsWorld::setCharacterSettings(ColliderId id, const CharacterSettings& settings) {
  ColliderSlot* c = impl_->get(id);
  if (c && c->options.motion == Motion::Character) c->character = settings;
}

MoveResult PhysicsWorld::moveCharacter(ColliderId id, Vec3 displacement) {
  ColliderSlot* c = impl_->get(id);
  if (!c || c->options.motion != Motion::Character || !c->enabled) return {};
  return CharacterMover(*impl_, *c).move(toBt(displacement));
}

bool PhysicsWorld::isGrounded(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c && c->options.motion == Motion::Character && c->grounded;
}

}  // namespace engine
