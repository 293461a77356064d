#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/assert.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
std::atomic<uint32_t> gNextGen{1};

// Generations come from one process-wide counter, so a handle from an earlier engine (a test's,
// a static left over) can never match a slot of a later one.
uint32_t newGeneration() {
  uint32_t g = gNextGen.fetch_add(1);
  if (g == 0) g = gNextGen.fetch_add(1);
  return g;
}
}  // namespace

Engine& currentEngine() {
  return Engine::current();
}

Engine::Engine(Config config) : config_(config), random_(config.seed) {
  previous_ = gCurrent;
  gCurrent = this;
  trace_.setClock([this] { return std::pair{time_.realtimeSinceStartup, time_.frameCount}; });
}

Engine::~Engine() {
  Engine* saved = gCurrent;
  gCurrent = this;
  // Tear down scene objects while systems still exist, so components can unregister.
  for (auto& s : objects_) {
    if (s.data && !s.data->dead) markDead(*s.data);
  }
  flushDestroys();
  for (auto& r : routines_)
    destroyRoutine(r);
  routines_.clear();
  while (!systems_.empty())
    systems_.pop_back();
  gCurrent = (saved == this) ? previous_ : saved;
}

Engine& Engine::current() {
  ENGINE_ASSERT(gCurrent != nullptr, "no current engine");
  return *gCurrent;
}

Engine* Engine::currentOrNull() {
  return gCurrent;
}
void Engine::makeCurrent() {
  gCurrent = this;
}

bool Engine::markLoggedOnce(std::string_view key) {
  if (loggedOnce_.find(key) != loggedOnce_.end()) return false;
  loggedOnce_.emplace(key);
  return true;
}

// ---------------------------------------------------------------- handles

ObjectData* Engine::resolveObject(HandleId id) const {
  if (id.gen == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  if (s.gen != id.gen || !s.data || s.data->dead) return nullptr;
  return s.data.get();
}

ObjectData* Engine::resolveObjectEvenIfDead(HandleId id) const {
  if (id.gen == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.gen == id.gen ? s.data.get() : nullptr;
}

Component* Engine::resolveComponent(HandleId id) const {
  if (id.gen == 0 || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  if (s.gen != id.gen || !s.ptr || s.ptr->dead_ || s.ptr->ownerData_->dead) return nullptr;
  return s.ptr;
}

Component* resolveComponentHandle(HandleId id) {
  Engine* e = Engine::currentOrNull();
  return e ? e->resolveComponent(id) : nullptr;
}

ObjectData* resolveObjectHandle(HandleId id) {
  Engine* e = Engine::currentOrNull();
  return e ? e->resolveObject(id) : nullptr;
}

HandleId Engine::allocObjectSlot(std::unique_ptr<ObjectData> d) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  HandleId id{index, newGeneration()};
  d->id = id;
  objects_[index].gen = id.gen;
  objects_[index].data = std::move(d);
  return id;
}

size_t Engine::liveObjectCount() const {
  size_t n = 0;
  for (const auto& s : objects_)
    if (s.data && !s.data->dead) ++n;
  return n;
}

// ---------------------------------------------------------------- objects

std::vector<HandleId>& Engine::rootListFor(const ObjectData& d) {
  return d.persistent ? persistentRoots_ : sceneRoots_;
}

GameObject Engine::createObject(std::string name, GameObject parent) {
  auto d = std::make_unique<ObjectData>();
  d->name = std::move(name);
  ObjectData* raw = d.get();
  HandleId id = allocObjectSlot(std::move(d));
  ObjectData* p = parent.id().isNull() ? nullptr : resolveObject(parent.id());
  if (p) {
    raw->parent = p->id;
    raw->persistent = p->persistent;
    p->children.push_back(id);
    raw->activeInHierarchy = p->activeInHierarchy;
  } else {
    sceneRoots_.push_back(id);
    raw->activeInHierarchy = true;
  }
  return GameObject(id);
}

void Engine::registerComponent(ObjectData& d, std::unique_ptr<Component> c, uint32_t hooks) {
  ENGINE_ASSERT(!d.dead, "adding a component to a destroyed object");
  Component* raw = c.get();
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  raw->id_ = {index, newGeneration()};
  components_[index] = {raw->id_.gen, raw};
  raw->owner_ = GameObject(d.id);
  raw->ownerData_ = &d;
  raw->hooks_ = hooks;
  d.owned.push_back(std::move(c));
  d.components.push_back(raw);
  if (hooks & kHookUpdate) updaters_.push_back(raw);
  if (hooks & kHookFixedUpdate) fixedUpdaters_.push_back(raw);
  if (hooks & kHookLateUpdate) lateUpdaters_.push_back(raw);
  if (hooks & kHookGui) guiUsers_.push_back(raw);
  pendingStart_.push_back(raw->id_);
  if (batchDepth_ > 0) {
    pendingWake_.push_back(raw->id_);
  } else if (d.activeInHierarchy) {
    wakeComponent(*raw);
  }
}

void Engine::wakeComponent(Component& c) {
  if (c.dead_ || !c.ownerData_->activeInHierarchy) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (!c.dead_ && c.enabled_ && !c.enabledCalled_ && c.ownerData_->activeInHierarchy) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
  refreshRunnable(c);
}

void Engine::refreshRunnable(Component& c) {
  c.runnable_ = !c.dead_ && c.started_ && c.enabled_ && c.ownerData_->activeInHierarchy;
}

Engine::BuildBatch::BuildBatch(Engine& e) : e_(e) {
  ++e_.batchDepth_;
}

Engine::BuildBatch::~BuildBatch() {
  if (--e_.batchDepth_ > 0) return;
  // Awake may create more components; those wake at once since the batch is closed.
  std::vector<HandleId> wake;
  wake.swap(e_.pendingWake_);
  for (HandleId id : wake)
    if (Component* c = e_.resolveComponent(id)) e_.wakeComponent(*c);
}

void Engine::setActive(ObjectData& d, bool active) {
  if (d.activeSelf == active) return;
  d.activeSelf = active;
  ObjectData* p = resolveObject(d.parent);
  propagateActive(d, p ? p->activeInHierarchy : true);
}

void Engine::propagateActive(ObjectData& d, bool parentActive) {
  bool now = parentActive && d.activeSelf && !d.dead;
  if (now == d.activeInHierarchy) return;
  d.activeInHierarchy = now;
  if (!now) {
    for (Component* c : d.components) {
      if (c->dead_) continue;
      stopRoutines(*c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      refreshRunnable(*c);
    }
  } else if (batchDepth_ == 0) {
    for (size_t i = 0; i < d.components.size(); ++i)
      wakeComponent(*d.components[i]);
  } else {
    for (Component* c : d.components)
      pendingWake_.push_back(c->id_);
  }
  // Children may be re-parented by hooks; walk a copy.
  std::vector<HandleId> kids = d.children;
  for (HandleId k : kids)
    if (ObjectData* kd = resolveObject(k)) propagateActive(*kd, d.activeInHierarchy);
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
  if (c.dead_ || c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (enabled) {
    wakeComponent(c);
  } else {
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.onDisable();
    }
    refreshRunnable(c);
  }
}

void Engine::setParent(ObjectData& d, HandleId parentId, bool keepWorld) {
  ObjectData* newParent = parentId.isNull() ? nullptr : resolveObject(parentId);
  ENGINE_ASSERT(!parentId.isNull() ? newParent != nullptr : true, "parent is destroyed");
  for (ObjectData* a = newParent; a; a = resolveObject(a->parent))
    ENGINE_ASSERT(a != &d, "an object cannot become its own descendant");
  Vec3 wp = worldPosition(d);
  Quat wr = worldRotation(d);
  Vec3 ws = worldScale(d);
  // Detach.
  if (ObjectData* old = resolveObject(d.parent)) {
    std::erase(old->children, d.id);
  } else {
    std::erase(rootListFor(d), d.id);
  }
  d.parent = newParent ? newParent->id : HandleId{};
  if (newParent) {
    newParent->children.push_back(d.id);
    if (newParent->persistent != d.persistent) {
      std::function<void(ObjectData&)> mark = [&](ObjectData& x) {
        x.persistent = newParent->persistent;
        for (HandleId k : x.children)
          if (ObjectData* kd = resolveObject(k)) mark(*kd);
      };
      mark(d);
    }
  } else {
    rootListFor(d).push_back(d.id);
  }
  if (keepWorld) {
    if (newParent) {
      Quat pr = worldRotation(*newParent);
      Vec3 ps = worldScale(*newParent);
      d.localRotation = glm::normalize(glm::inverse(pr) * wr);
      d.localPosition = glm::vec3(glm::inverse(worldMatrix(*newParent)) * glm::vec4(wp, 1.f));
      d.localScale = ws / ps;
    } else {
      d.localPosition = wp;
      d.localRotation = wr;
      d.localScale = ws;
    }
  }
  touchTransform(d);
  propagateActive(d, newParent ? newParent->activeInHierarchy : true);
}

void Engine::touchTransform(ObjectData& d) {
  ++worldEpoch_;
  ++d.transformVersion;
  for (HandleId k : d.children)
    if (ObjectData* kd = resolveObject(k)) touchTransform(*kd);
}

Mat4 Engine::worldMatrix(const ObjectData& d) const {
  Mat4 local = glm::translate(Mat4(1.f), d.localPosition) * glm::mat4_cast(d.localRotation) *
               glm::scale(Mat4(1.f), d.localScale);
  if (const ObjectData* p = resolveObjectEvenIfDead(d.parent)) return worldMatrix(*p) * local;
  return local;
}

Vec3 Engine::worldPosition(const ObjectData& d) const {
  const ObjectData* p = resolveObjectEvenIfDead(d.parent);
  if (!p) return d.localPosition;
  return worldPosition(*p) + worldRotation(*p) * (worldScale(*p) * d.localPosition);
}

Quat Engine::worldRotation(const ObjectData& d) const {
  const ObjectData* p = resolveObjectEvenIfDead(d.parent);
  return p ? worldRotation(*p) * d.localRotation : d.localRotation;
}

Vec3 Engine::worldScale(const ObjectData& d) const {
  const ObjectData* p = resolveObjectEvenIfDead(d.parent);
  return p ? worldScale(*p) * d.localScale : d.localScale;
}

std::string Engine::pathOf(const ObjectData& d) const {
  std::string p = d.name;
  for (const ObjectData* a = resolveObjectEvenIfDead(d.parent); a;
       a = resolveObjectEvenIfDead(a->parent))
    p = a->name + "/" + p;
  return p;
}

void Engine::dontDestroyOnLoad(GameObject object) {
  ObjectData* d = resolveObject(object.id());
  if (!d) return;
  while (ObjectData* p = resolveObject(d->parent))
    d = p;  // applies to the whole hierarchy
  if (d->persistent) return;
  std::erase(sceneRoots_, d->id);
  std::function<void(ObjectData&)> mark = [&](ObjectData& x) {
    x.persistent = true;
    for (HandleId k : x.children)
      if (ObjectData* kd = resolveObject(k)) mark(*kd);
  };
  mark(*d);
  persistentRoots_.push_back(d->id);
}

// ---------------------------------------------------------------- destroy

void Engine::destroy(GameObject object, float delay) {
  ObjectData* d = resolveObject(object.id());
  if (!d) return;
  if (delay > 0.f) {
    delayedDestroys_.push_back({d->id, {}, time_.time + delay});
    return;
  }
  markDead(*d);
}

void Engine::destroy(Component* component) {
  if (!component || component->dead_) return;
  markComponentDead(*component);
  deadComponents_.push_back(component);
}

void Engine::markComponentDead(Component& c) {
  stopRoutines(c);
  c.dead_ = true;
  c.runnable_ = false;
  hooksDirty_ = true;
}

void Engine::markDead(ObjectData& d) {
  if (d.dead) return;
  d.dead = true;
  for (Component* c : d.components) {
    if (c->dead_) continue;
    stopRoutines(*c);
    c->runnable_ = false;
    // Components stay callable for their destroy hooks; dead_ follows at the flush.
  }
  deadObjects_.push_back(d.id);
  std::vector<HandleId> kids = d.children;
  for (HandleId k : kids)
    if (k.index < objects_.size() && objects_[k.index].gen == k.gen && objects_[k.index].data)
      markDead(*objects_[k.index].data);
  hooksDirty_ = true;
}

void Engine::collectPostOrder(ObjectData& d, std::vector<ObjectData*>& out) {
  for (HandleId k : d.children)
    if (k.index < objects_.size() && objects_[k.index].gen == k.gen && objects_[k.index].data)
      collectPostOrder(*objects_[k.index].data, out);
  out.push_back(&d);
}

void Engine::flushDestroys() {
  // Hooks may destroy more; loop until quiet.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(deadComponents_);
    std::vector<HandleId> dead;
    dead.swap(deadObjects_);
    // Children before parents; a dead child of a dead parent is collected with the parent.
    std::vector<ObjectData*> order;
    for (HandleId id : dead) {
      if (id.index >= objects_.size() || objects_[id.index].gen != id.gen) continue;
      ObjectData* d = objects_[id.index].data.get();
      if (!d) continue;
      HandleId pid = d->parent;
      bool parentDead = pid.index < objects_.size() && objects_[pid.index].gen == pid.gen &&
                        objects_[pid.index].data && objects_[pid.index].data->dead;
      if (!parentDead) collectPostOrder(*d, order);
    }
    for (Component* c : comps) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      c->onDestroy();
    }
    for (ObjectData* d : order) {
      for (size_t i = 0; i < d->components.size(); ++i) {
        Component* c = d->components[i];
        if (c->dead_) continue;
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->onDisable();
        }
        c->onDestroy();
        c->dead_ = true;
      }
    }
    hooksDirty_ = true;
    compactHookLists();
    // Components destroyed alone leave their (live or dying) object first.
    for (Component* c : comps) {
      ObjectData& od = *c->ownerData_;
      std::erase(od.components, c);
      freeComponent(*c);
      auto it = std::find_if(od.owned.begin(), od.owned.end(),
                             [c](const auto& u) { return u.get() == c; });
      if (it != od.owned.end()) od.owned.erase(it);
    }
    for (ObjectData* d : order)
      freeObject(*d);
  }
}

void Engine::freeObject(ObjectData& d) {
  HandleId pid = d.parent;
  if (pid.index < objects_.size() && objects_[pid.index].gen == pid.gen && objects_[pid.index].data)
    std::erase(objects_[pid.index].data->children, d.id);
  else
    std::erase(rootListFor(d), d.id);
  for (Component* c : d.components)
    freeComponent(*c);
  uint32_t index = d.id.index;
  objects_[index].gen = 0;
  objects_[index].data.reset();
  freeObjects_.push_back(index);
}

void Engine::freeComponent(Component& c) {
  HandleId id = c.id_;
  if (id.index < components_.size() && components_[id.index].gen == id.gen) {
    components_[id.index] = {};
    freeComponents_.push_back(id.index);
  }
}

void Engine::compactHookLists() {
  if (!hooksDirty_) return;
  auto dead = [](Component* c) { return c == nullptr || c->dead_; };
  std::erase_if(updaters_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(guiUsers_, dead);
  hooksDirty_ = false;
}

// ---------------------------------------------------------------- lookups

bool Engine::forEachIn(const std::vector<HandleId>& list, const std::function<bool(GameObject)>& fn,
                       bool includeInactive) const {
  for (size_t i = 0; i < list.size(); ++i) {
    const ObjectData* d = resolveObject(list[i]);
    if (!d) continue;
    if (!includeInactive && !d->activeInHierarchy) continue;
    if (!fn(GameObject(d->id))) return false;
    if (!forEachIn(d->children, fn, includeInactive)) return false;
  }
  return true;
}

void Engine::forEachObject(const std::function<bool(GameObject)>& fn, bool includeInactive) const {
  if (forEachIn(sceneRoots_, fn, includeInactive)) forEachIn(persistentRoots_, fn, includeInactive);
}

std::vector<GameObject> Engine::roots() const {
  std::vector<GameObject> out;
  for (HandleId id : sceneRoots_)
    if (resolveObject(id)) out.emplace_back(id);
  for (HandleId id : persistentRoots_)
    if (resolveObject(id)) out.emplace_back(id);
  return out;
}

GameObject Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject r : roots()) {
      if (r.name() != rootName || !r.activeInHierarchy()) continue;
      GameObject c = r.findChild(nameOrPath.substr(slash + 1));
      if (c.valid() && c.activeInHierarchy()) return c;
    }
    return {};
  }
  GameObject found;
  forEachObject(
      [&](GameObject o) {
        if (o.name() == nameOrPath) {
          found = o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

GameObject Engine::findWithTag(std::string_view tag) const {
  GameObject found;
  forEachObject(
      [&](GameObject o) {
        if (o.tag() == tag) {
          found = o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

std::vector<GameObject> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject> out;
  forEachObject(
      [&](GameObject o) {
        if (o.tag() == tag) out.push_back(o);
        return true;
      },
      false);
  return out;
}

Component* Engine::findComponentByClass(std::string_view className, int nth) const {
  Component* found = nullptr;
  int seen = 0;
  forEachObject(
      [&](GameObject o) {
        for (Component* c : o.components()) {
          if (c->isDestroyed() || !c->classInfo().isA(className)) continue;
          if (seen++ == nth) {
            found = c;
            return false;
          }
        }
        return true;
      },
      false);
  return found;
}

void Engine::forEachLiveComponent(GameObject o, const std::function<void(Component&)>& fn) {
  ObjectData* d = resolveObject(o.id());
  if (!d) return;
  // Callbacks may add components; walk the list as it was.
  std::vector<HandleId> ids;
  ids.reserve(d->components.size());
  for (Component* c : d->components)
    ids.push_back(c->id_);
  for (HandleId id : ids)
    if (Component* c = resolveComponent(id)) fn(*c);
}

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(std::string name, std::function<GameObject()> builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool Engine::hasTemplate(std::string_view name) const {
  return templates_.find(std::string(name)) != templates_.end();
}

GameObject Engine::instantiate(std::string_view name, Vec3 position, Quat rotation,
                               GameObject parent) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    logOnce("template:" + std::string(name), "no template named " + std::string(name));
    return {};
  }
  BuildBatch batch(*this);
  GameObject o = it->second();
  if (!o.valid()) return o;
  if (parent.valid()) o.setParent(parent, false);
  o.setPositionAndRotation(position, rotation);
  return o;
}

GameObject Engine::instantiate(const Template& t, Vec3 position, Quat rotation, GameObject parent) {
  return instantiate(std::string_view(t.name), position, rotation, parent);
}

// ---------------------------------------------------------------- operations by name

bool Engine::callOperation(Component& c, std::string_view op, const Arg& arg, std::string* error) {
  const OperationInfo* info = c.classInfo().findOp(op);
  if (!info) {
    if (error) *error = c.classInfo().name + " has no operation " + std::string(op);
    return false;
  }
  Arg converted;
  if (!convertArg(info->arg, arg, converted)) {
    if (error)
      *error =
          std::string(op) + " takes " + argKindName(info->arg) + ", not '" + argToText(arg) + "'";
    return false;
  }
  info->call(&c, converted);
  return true;
}

int Engine::sendMessage(GameObject target, std::string_view op, const Arg& arg) {
  int receivers = 0;
  std::string path = target.valid() ? target.path() : "null";
  if (target.valid() && target.activeInHierarchy()) {
    forEachLiveComponent(target, [&](Component& c) {
      if (c.classInfo().findOp(op) && callOperation(c, op, arg)) ++receivers;
    });
  }
  trace_.emit("message", {TraceField("target", path), TraceField("name", op),
                          TraceField("receivers", receivers)});
  if (receivers == 0) log("SendMessage " + std::string(op) + " has no receiver!");
  return receivers;
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::scheduleInvoke(Component& host, std::string_view op, float delay) {
  if (!host.classInfo().findOp(op)) {
    log("Trying to Invoke method: " + host.classInfo().name + "." + std::string(op) +
        " couldn't be called.");
    return;
  }
  invokes_.push_back({host.id_, std::string(op), time_.time + std::max(0.f, delay), nextSeq_++});
}

void Engine::cancelInvokes(const Component& host, std::string_view op) {
  for (auto& e : invokes_)
    if (e.host == host.id_ && (op.empty() || e.op == op)) e.cancelled = true;
}

bool Engine::isInvoking(const Component& host, std::string_view op) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.host == host.id_ && (op.empty() || e.op == op)) return true;
  return false;
}

void Engine::destroyRoutine(RoutineEntry& e) {
  if (e.root) {
    e.root.destroy();
    e.root = {};
  }
}

uint64_t Engine::startRoutine(Component& host, Routine r) {
  if (!r.valid()) return 0;
  if (host.dead_ || !host.ownerData_->activeInHierarchy) {
    log("Coroutine couldn't be started because the game object '" + host.ownerData_->name +
        "' is inactive!");
    return 0;
  }
  Routine::Handle h = r.release();
  h.promise().leaf = h;
  uint64_t id = nextSeq_++;
  routines_.push_back({host.id_, h, id, false});
  // Runs at once up to its first wait, like a direct call.
  h.resume();
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [id](const RoutineEntry& e) { return e.id == id; });
  if (it != routines_.end() && (it->root.done() || it->cancelled)) {
    destroyRoutine(*it);
    routines_.erase(it);
  }
  return id;
}

void Engine::stopRoutine(const Component& host, uint64_t id) {
  for (auto& e : routines_)
    if (e.host == host.id_ && e.id == id) e.cancelled = true;
}

void Engine::stopRoutines(const Component& host) {
  for (auto& e : routines_)
    if (e.host == host.id_) e.cancelled = true;
}

bool Engine::routineDue(const Routine::promise_type& p) const {
  constexpr double kEps = 1e-6;
  switch (p.wait) {
    case Routine::Wait::None:
      return true;
    case Routine::Wait::Scaled:
      return time_.time + kEps >= p.wakeAt;
    case Routine::Wait::Real:
      return time_.realtimeSinceStartup + kEps >= p.wakeAt;
    case Routine::Wait::Frame:
      return time_.frameCount >= p.wakeFrame;
    case Routine::Wait::Until:
      return p.until && p.until();
  }
  return true;
}

void Engine::runScheduler() {
  constexpr double kEps = 1e-6;
  // Delayed calls due now, earliest first.
  {
    std::vector<InvokeEntry> due;
    for (auto& e : invokes_)
      if (!e.cancelled && time_.time + kEps >= e.due) {
        due.push_back(e);
        e.cancelled = true;
      }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const auto& e : due)
      if (Component* c = resolveComponent(e.host)) callOperation(*c, e.op, Arg{});
  }
  // Routines.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (routines_[i].cancelled || !routines_[i].root) continue;
    if (!resolveComponent(routines_[i].host)) {
      routines_[i].cancelled = true;
      continue;
    }
    auto& p = routines_[i].root.promise();
    if (!routineDue(p)) continue;
    p.wait = Routine::Wait::None;
    Routine::Handle leaf = p.leaf;
    leaf.resume();
  }
  for (auto& e : routines_)
    if (e.cancelled || (e.root && e.root.done())) destroyRoutine(e);
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.root; });
  // Delayed destroys.
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (time_.time + kEps >= d.due) {
      due.push_back(d);
      return true;
    }
    return false;
  });
  for (const auto& d : due)
    if (ObjectData* od = resolveObject(d.object)) markDead(*od);
}

// ---------------------------------------------------------------- frame

void Engine::runPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<HandleId> list;
  list.swap(pendingStart_);
  std::vector<HandleId> keep;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = resolveComponent(list[i]);
    if (!c || c->started_) continue;
    if (!c->awoken_ || !c->enabled_ || !c->ownerData_->activeInHierarchy || c->ownerData_->dead) {
      keep.push_back(list[i]);
      continue;
    }
    c->started_ = true;
    c->start();
    refreshRunnable(*c);
  }
  // Components added while starting join the list behind the kept ones.
  keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_.swap(keep);
}

void Engine::runFrame(double realDelta) {
  Engine* saved = gCurrent;
  gCurrent = this;
  inFrame_ = true;
  // 1. time
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup += realDelta;
  time_.deltaTime = std::min<double>(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  // 2. input
  for (auto& s : systems_)
    s->readInput();
  // 3. physics steps
  time_.fixedAccumulator += time_.deltaTime;
  const double fixed = time_.fixedDeltaTime;
  bool first = true;
  while (time_.timeScale > 0.f && time_.fixedAccumulator + 1e-9 >= fixed) {
    if (first) runPendingStarts();
    first = false;
    time_.fixedAccumulator -= fixed;
    time_.fixedTime += fixed;
    time_.inFixedStep = true;
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      if (c->runnable_) c->fixedUpdate();
    }
    for (auto& s : systems_)
      s->physicsStep(time_.fixedDeltaTime);
    for (auto& s : systems_)
      s->afterPhysicsStep();
    time_.inFixedStep = false;
  }
  // 4. start, update
  runPendingStarts();
  {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updaters_[i];
      if (c->runnable_) c->update();
    }
  }
  for (auto& s : systems_)
    s->afterUpdate(static_cast<float>(time_.deltaTime));
  // 5. delayed calls and routines
  runScheduler();
  // 6. late update
  {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = lateUpdaters_[i];
      if (c->runnable_) c->lateUpdate();
    }
  }
  for (auto& s : systems_)
    s->lateUpdate();
  // 7. UI events and the immediate GUI
  for (auto& s : systems_)
    s->uiEvents();
  for (auto& s : systems_)
    s->beginGui();
  {
    size_t n = guiUsers_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = guiUsers_[i];
      if (c->runnable_) c->onGUI();
    }
  }
  for (auto& s : systems_)
    s->endGui();
  // 8. drawing
  for (auto& s : systems_)
    s->draw();
  // 9. destroys, then scene loads
  flushDestroys();
  processLoads();
  for (auto& s : systems_)
    s->endOfFrame();
  inFrame_ = false;
  gCurrent = saved ? saved : this;
}

// ---------------------------------------------------------------- scenes

int Engine::addScene(SceneDef def) {
  sceneDefs_.push_back(std::move(def));
  return static_cast<int>(sceneDefs_.size()) - 1;
}

void Engine::setSceneBuilder(int index, SceneDef def) {
  ENGINE_ASSERT(index >= 0 && index < sceneCount(), "no scene at that build index");
  sceneDefs_[static_cast<size_t>(index)] = std::move(def);
}

int Engine::sceneIndexOf(std::string_view name) const {
  for (size_t i = 0; i < sceneDefs_.size(); ++i)
    if (sceneDefs_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneDef* Engine::sceneDef(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return &sceneDefs_[static_cast<size_t>(index)];
}

std::string Engine::activeSceneName() const {
  const SceneDef* d = sceneDef(activeScene_);
  return d ? d->name : "";
}

void Engine::requestLoad(int index) {
  if (!sceneDef(index)) {
    log("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    return;
  }
  pendingLoad_ = index;
}

AsyncLoad Engine::requestLoadAsync(int index) {
  auto state = std::make_shared<AsyncLoadState>();
  state->index = index;
  state->requestFrame = inFrame_ ? time_.frameCount : time_.frameCount + 1;
  const SceneDef* def = sceneDef(index);
  if (!def) {
    log("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    state->done = true;
    state->progress = 1.f;
    return AsyncLoad(state);
  }
  if (def->prepare) {
    auto prep = def->prepare;
    // The worker holds the state alive; it touches only the state and its own inputs.
    std::thread([state, prep] {
      state->payload = prep([&](float p) { state->progress = 0.9f * std::clamp(p, 0.f, 1.f); });
      state->progress = 0.9f;
      state->prepared = true;
    }).detach();
  } else {
    state->progress = 0.9f;
    state->prepared = true;
  }
  asyncLoads_.push_back(state);
  return AsyncLoad(state);
}

void Engine::processLoads() {
  // A background load activates at the end of a later frame than the one that asked for it.
  std::vector<std::shared_ptr<AsyncLoadState>> ready;
  std::erase_if(asyncLoads_, [&](const std::shared_ptr<AsyncLoadState>& st) {
    if (config_.deterministicLoads) {
      while (!st->prepared)
        std::this_thread::yield();
    }
    if (!st->prepared || !st->allowActivation || time_.frameCount <= st->requestFrame) return false;
    ready.push_back(st);
    return true;
  });
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    pendingLoad_ = -1;
    std::shared_ptr<void> prepared;
    if (const SceneDef* d = sceneDef(index); d && d->prepare) prepared = d->prepare([](float) {});
    replaceScene(index, prepared);
  }
  for (auto& st : ready) {
    replaceScene(st->index, st->payload);
    st->progress = 1.f;
    st->done = true;
  }
}

void Engine::loadSceneNow(int index) {
  Engine* saved = gCurrent;
  gCurrent = this;
  std::shared_ptr<void> prepared;
  if (const SceneDef* d = sceneDef(index); d && d->prepare) prepared = d->prepare([](float) {});
  replaceScene(index, prepared);
  gCurrent = saved ? saved : this;
}

void Engine::replaceScene(int index, const std::shared_ptr<void>& prepared) {
  const SceneDef* def = sceneDef(index);
  if (!def) return;
  for (auto& s : systems_)
    s->beforeSceneUnload();
  std::vector<HandleId> roots = sceneRoots_;
  for (HandleId id : roots)
    if (ObjectData* d = resolveObject(id)) markDead(*d);
  flushDestroys();
  // Calls and destroys scheduled by the old scene die with it; persistent hosts keep theirs.
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return !resolveComponent(e.host); });
  std::erase_if(delayedDestroys_,
                [&](const DelayedDestroy& d) { return !resolveObject(d.object); });
  activeScene_ = index;
  trace_.emit("scene", {TraceField("index", index), TraceField("name", def->name)});
  for (auto& s : systems_)
    s->sceneLoading(prepared);
  if (def->build) {
    BuildBatch batch(*this);
    def->build(prepared);
  }
}

// ---------------------------------------------------------------- free helpers

GameObject createObject(std::string name, GameObject parent) {
  return Engine::current().createObject(std::move(name), parent);
}
void destroy(GameObject object, float delay) {
  Engine::current().destroy(object, delay);
}
void destroy(Component* component) {
  Engine::current().destroy(component);
}
void dontDestroyOnLoad(GameObject object) {
  Engine::current().dontDestroyOnLoad(object);
}
GameObject find(std::string_view nameOrPath) {
  return Engine::current().find(nameOrPath);
}
GameObject findWithTag(std::string_view tag) {
  return Engine::current().findWithTag(tag);
}
std::vector<GameObject> findGameObjectsWithTag(std::string_view tag) {
  return Engine::current().findGameObjectsWithTag(tag);
}
GameObject instantiate(const Template& t, Vec3 position, Quat rotation, GameObject parent) {
  return Engine::current().instantiate(t, position, rotation, parent);
}
int sendMessage(GameObject target, std::string_view op, const Arg& arg) {
  return Engine::current().sendMessage(target, op, arg);
}

}  // namespace engine
