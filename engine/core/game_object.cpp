/*
 * Carries out each GameObject call by looking its handle up afresh in the current engine's object
 * table, so a handle holds no pointer that could go stale. Plain reads and writes accept an object
 * marked dead but not yet freed, while validity checks and walks of the hierarchy use the live
 * lookup and pass over it. Activation and re-parenting are handed to the lifecycle. Local
 * placement setters end in writePlacement, and world setters first convert their value into the
 * parent's space and then do the same.
 */
#include "engine/core/game_object.h"

#include "engine/core/assert.h"
#include "engine/core/internal/engine_core.h"
#include "engine/core/internal/transforms.h"

namespace engine {

namespace {
ObjectTable& table() {
  return currentCore().objects;
}

// Finds an object even after it is marked dead, so its destroy hooks can still read it; a null
// handle or a freed object asserts. The dereference relies on assertFailed not returning.
ObjectData& dataIn(const ObjectTable& t, HandleId id) {
  ObjectData* d = t.resolveEvenIfDead(id);
  if (!d) assertFailed(__FILE__, __LINE__, "null or destroyed object handle");
  return *d;
}

ObjectData& dataOf(HandleId id) {
  return dataIn(table(), id);
}
}  // namespace

// Turns false as soon as the object is marked dead, although the accessors keep working until it
// is freed.
bool GameObject::valid() const {
  return resolveObjectHandle(id_) != nullptr;
}

const std::string& GameObject::name() const {
  return dataOf(id_).name;
}
void GameObject::setName(std::string name) {
  dataOf(id_).name = std::move(name);
}
const std::string& GameObject::tag() const {
  return dataOf(id_).tag;
}
void GameObject::setTag(std::string tag) {
  dataOf(id_).tag = std::move(tag);
}
bool GameObject::compareTag(std::string_view tag) const {
  return dataOf(id_).tag == tag;
}
int GameObject::layer() const {
  return dataOf(id_).layer;
}
void GameObject::setLayer(int layer) {
  ObjectData& d = dataOf(id_);
  d.layer = layer;
  // Watching systems hear of a layer change through the same list as a move; without watchers this
  // does nothing.
  table().noteMoved(d);
}

bool GameObject::activeSelf() const {
  return dataOf(id_).activeSelf;
}
bool GameObject::activeInHierarchy() const {
  ObjectData* d = resolveObjectHandle(id_);
  return d && d->activeInHierarchy;
}
void GameObject::setActive(bool active) {
  currentCore().lifecycle.setActive(dataOf(id_), active);
}

// A parent marked dead reads as no parent, so walks up the hierarchy stop below it.
GameObject GameObject::parent() const {
  HandleId p = dataOf(id_).parent;
  return table().resolve(p) ? GameObject(p) : GameObject();
}

GameObject GameObject::root() const {
  GameObject o = *this;
  for (GameObject p = o.parent(); p.valid(); p = p.parent())
    o = p;
  return o;
}

int GameObject::childCount() const {
  int n = 0;
  // Dead children can stay in the list until they are freed, so its size may exceed this count.
  for (HandleId k : dataOf(id_).children)
    if (table().resolve(k)) ++n;
  return n;
}

// The index counts live children only: with A, a dead B and C, child(1) is C. A negative index
// matches nothing and asserts too.
GameObject GameObject::child(int index) const {
  int n = 0;
  for (HandleId k : dataOf(id_).children) {
    if (!table().resolve(k)) continue;
    if (n++ == index) return GameObject(k);
  }
  assertFailed(__FILE__, __LINE__, "child index out of range");
}

// Returns a new list, so the caller may re-parent or destroy children while walking it.
std::vector<GameObject> GameObject::children() const {
  std::vector<GameObject> out;
  for (HandleId k : dataOf(id_).children)
    if (table().resolve(k)) out.emplace_back(k);
  return out;
}

GameObject GameObject::findChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (HandleId k : dataOf(id_).children) {
    ObjectData* kd = table().resolve(k);
    if (!kd || kd->name != first) continue;
    if (slash == std::string_view::npos) return GameObject(k);
    // A failed match does not end the search: for "a/b" with two children named a, where only the
    // second has a b, the loop goes on and finds it.
    GameObject deeper = GameObject(k).findChild(path.substr(slash + 1));
    if (deeper.valid()) return deeper;
  }
  return {};
}

void GameObject::setParent(GameObject parent, bool keepWorld) {
  currentCore().lifecycle.setParent(dataOf(id_), parent.id(), keepWorld);
}

// Counts among live siblings, or among the engine's roots without a live parent. 0 also means not
// found, as for a dead object under a live parent.
int GameObject::siblingIndex() const {
  GameObject p = parent();
  if (!p.valid()) {
    auto r = Engine::current().roots();
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i] == *this) return static_cast<int>(i);
    return 0;
  }
  auto kids = p.children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == *this) return static_cast<int>(i);
  return 0;
}

// The walk starts at the object itself, so a live object counts as its own child.
bool GameObject::isChildOf(GameObject ancestor) const {
  for (GameObject o = *this; o.valid(); o = o.parent())
    if (o == ancestor) return true;
  return false;
}

std::string GameObject::path() const {
  return pathOf(table(), dataOf(id_));
}

Vec3 GameObject::localPosition() const {
  return dataOf(id_).localPosition;
}
void GameObject::setLocalPosition(Vec3 p) {
  ObjectTable& t = table();
  ObjectData& d = dataIn(t, id_);
  // The flags name the object's world values that depend on its local position: position and
  // matrix, but not rotation or scale.
  writePlacement(t, d, d.localPosition, p, kKnowsPosition | kKnowsMatrix);
}
Quat GameObject::localRotation() const {
  return dataOf(id_).localRotation;
}
void GameObject::setLocalRotation(Quat q) {
  ObjectTable& t = table();
  ObjectData& d = dataIn(t, id_);
  // Normalized because products of quaternions, such as those from rotateBy, drift from unit
  // length through rounding.
  writePlacement(t, d, d.localRotation, glm::normalize(q), kKnowsRotation | kKnowsMatrix);
}
Vec3 GameObject::localScale() const {
  return dataOf(id_).localScale;
}
void GameObject::setLocalScale(Vec3 s) {
  ObjectTable& t = table();
  ObjectData& d = dataIn(t, id_);
  writePlacement(t, d, d.localScale, s, kKnowsScale | kKnowsMatrix);
}
Vec3 GameObject::localEulerAngles() const {
  return quatToEuler(dataOf(id_).localRotation);
}
void GameObject::setLocalEulerAngles(Vec3 deg) {
  setLocalRotation(eulerToQuat(deg));
}

Vec3 GameObject::position() const {
  const ObjectTable& t = table();
  return worldPosition(t, dataIn(t, id_));
}
void GameObject::setPosition(Vec3 p) {
  ObjectTable& t = table();
  ObjectData& d = dataIn(t, id_);
  // Undoes the parent's whole placement: under an unrotated parent at (10,0,0) with scale 2, world
  // (14,0,0) becomes local (2,0,0).
  if (ObjectData* par = t.resolve(d.parent))
    writePlacement(t, d, d.localPosition, Vec3(glm::inverse(worldMatrix(t, *par)) * Vec4(p, 1.f)),
                   kKnowsPosition | kKnowsMatrix);
  else
    writePlacement(t, d, d.localPosition, p, kKnowsPosition | kKnowsMatrix);
}
Quat GameObject::rotation() const {
  const ObjectTable& t = table();
  return worldRotation(t, dataIn(t, id_));
}
void GameObject::setRotation(Quat q) {
  ObjectTable& t = table();
  ObjectData& d = dataIn(t, id_);
  ObjectData* par = t.resolve(d.parent);
  if (!par) {
    writePlacement(t, d, d.localRotation, glm::normalize(q), kKnowsRotation | kKnowsMatrix);
    return;
  }
  // The version moves with every change of this object's or a parent's placement while it lives
  // (a dying object's is left alone), so an unmoved version means the same parent rotation.
  if (!d.dead && d.rotationAskedAt == d.transformVersion && sameBits(d.rotationAsked, q)) {
    // Writing back the stored value spares the rounding of a new conversion, so repeated calls
    // cannot make the local rotation creep.
    writePlacement(t, d, d.localRotation, d.localRotation, kKnowsRotation | kKnowsMatrix);
  } else {
    writePlacement(t, d, d.localRotation, glm::normalize(glm::inverse(worldRotation(t, *par)) * q),
                   kKnowsRotation | kKnowsMatrix);
  }
  // Recorded after the write, which may itself move the version; an earlier reading would not
  // match on the next call.
  d.rotationAsked = q;
  d.rotationAskedAt = d.transformVersion;
}
Vec3 GameObject::eulerAngles() const {
  return quatToEuler(rotation());
}
void GameObject::setEulerAngles(Vec3 deg) {
  setRotation(eulerToQuat(deg));
}
Vec3 GameObject::lossyScale() const {
  const ObjectTable& t = table();
  return worldScale(t, dataIn(t, id_));
}
void GameObject::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}
Vec3 GameObject::forward() const {
  return rotation() * kForward;
}
Vec3 GameObject::right() const {
  return rotation() * kRight;
}
Vec3 GameObject::up() const {
  return rotation() * kUp;
}

void GameObject::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // Within a millionth of a unit (1e-6 squared is 1e-12) there is no usable direction, so the
  // rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(lookRotation(dir, worldUp));
}
void GameObject::lookAt(GameObject target, Vec3 worldUp) {
  lookAt(target.position(), worldUp);
}

void GameObject::rotate(Vec3 eulerDegrees, bool worldSpace) {
  rotateBy(eulerToQuat(eulerDegrees), worldSpace);
}

// The side of the product picks the axes: on the left the turn is about world axes, on the right
// about the object's own, which needs no parent rotation.
void GameObject::rotateBy(Quat q, bool worldSpace) {
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation() * q);
}

// Swings the position around the point, then turns the object by the same amount, so it keeps its
// facing relative to the point. Half a turn about the y axis through the origin takes (1,0,0) to
// (-1,0,0).
void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

// A local delta is rotated but not scaled, so its length is in world units even on a scaled
// object.
void GameObject::translate(Vec3 delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

Vec3 GameObject::transformPoint(Vec3 local) const {
  return Vec3(worldMatrix(table(), dataOf(id_)) * Vec4(local, 1.f));
}
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(worldMatrix(table(), dataOf(id_))) * Vec4(world, 1.f));
}
// Rotation only, so unlike transformPoint it ignores position and scale and keeps the vector's
// length.
Vec3 GameObject::transformDirection(Vec3 local) const {
  return rotation() * local;
}
Vec3 GameObject::inverseTransformDirection(Vec3 world) const {
  return glm::inverse(rotation()) * world;
}
uint64_t GameObject::transformVersion() const {
  return dataOf(id_).transformVersion;
}

void missingComponent(const GameObject& object, const ClassInfo& cls) {
  assertFailed(__FILE__, __LINE__, object.path() + " has no " + cls.name + " component");
}

// The object's own list, not a copy. It can hold destroyed components, which is why the component
// lookups test isDestroyed().
const std::vector<Component*>& GameObject::components() const {
  return dataOf(id_).components;
}

}  // namespace engine
