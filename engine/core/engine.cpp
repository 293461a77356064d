/*
 * Puts the public Engine calls on top of one EngineCore, handing most of them straight to its
 * lifecycle, timers, scenes or frame runner. The work done here is the bookkeeping around those
 * parts: which engine is current, the systems by slot, the pause reasons and the template
 * builders. Handles are resolved through the current engine, so runFrame, setApplicationPaused and
 * loadSceneNow switch to this one for their length. Systems go in before the first frame, and the
 * destructor takes down objects, routines, systems and then the core.
 */
#include "engine/core/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/assert.h"
#include "engine/core/internal/engine_core.h"
#include "engine/core/internal/message_dispatch.h"

namespace engine {

namespace {
// Makes the engine current for a call and puts the previous one back (or keeps this one when
// there was none, so free helpers keep working after start-up calls).
class CurrentScope {
 public:
  // The engine to restore is read in the initializer list, before makeCurrent overwrites it.
  explicit CurrentScope(Engine* e) : saved_(Engine::currentOrNull()), engine_(e) {
    e->makeCurrent();
  }
  ~CurrentScope() { (saved_ ? saved_ : engine_)->makeCurrent(); }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  Engine* saved_;
  Engine* engine_;
};
}  // namespace

// The new engine becomes current at once and remembers the one it displaced for its destructor.
// The trace clock holds a plain pointer to the core, which owns the trace.
Engine::Engine(Config config) : core_(std::make_unique<EngineCore>(config)) {
  previous_ = current_;
  current_ = this;
  EngineCore* core = core_.get();
  core->trace.setClock([core] { return std::pair{core->time.wallTime, core->time.frameCount}; });
}

// This engine is made current for the teardown, so handles used by destroy hooks resolve against
// its own objects.
Engine::~Engine() {
  Engine* saved = current_;
  current_ = this;
  // Tear down scene objects while systems still exist, so components can unregister.
  core_->lifecycle.destroyAll();
  core_->timers.destroyAllRoutines();
  // Systems go in the reverse of the order they were added, so a later one can still reach an
  // earlier one while it is destroyed. Its slot is nulled first, so system<T>() answers null
  // instead of a pointer to an object being freed.
  while (!core_->systems.empty()) {
    std::replace(systemBySlot_.begin(), systemBySlot_.end(), core_->systems.back().get(),
                 static_cast<System*>(nullptr));
    core_->systems.pop_back();
  }
  core_.reset();
  // If another engine was current on entry it stays so; otherwise the one displaced at
  // construction returns.
  current_ = (saved == this) ? previous_ : saved;
}

void Engine::noCurrentEngine() {
  assertFailed(__FILE__, __LINE__, "no current engine");
}

void Engine::makeCurrent() {
  current_ = this;
}

// ---- objects

GameObject Engine::createObject(std::string name, GameObject parent) {
  return core_->lifecycle.createObject(std::move(name), parent);
}

// A handle that no longer resolves is ignored. A delayed destroy stores the id and a due time on
// the scaled clock: at time 10 a delay of 2.5 falls due at 12.5. Zero or a negative delay marks
// the object now.
void Engine::destroy(GameObject object, float delay) {
  ObjectData* d = core_->objects.resolve(object.id());
  if (!d) return;
  if (delay > 0.f) {
    core_->timers.destroyLater(d->id, core_->time.time + delay);
    return;
  }
  core_->lifecycle.markDead(*d);
}

void Engine::destroy(Component* component) {
  if (component) core_->lifecycle.destroyComponent(*component);
}

void Engine::dontDestroyOnLoad(GameObject object) {
  core_->lifecycle.dontDestroyOnLoad(object);
}

void Engine::forEachObject(const std::function<bool(GameObject)>& fn, bool includeInactive) const {
  core_->objects.forEachObject(fn, includeInactive);
}

std::vector<GameObject> Engine::roots() const {
  std::vector<GameObject> out;
  for (HandleId id : core_->objects.sceneRoots())
    if (core_->objects.resolve(id)) out.emplace_back(id);
  for (HandleId id : core_->objects.persistentRoots())
    if (core_->objects.resolve(id)) out.emplace_back(id);
  return out;
}

// ---- templates

void Engine::registerTemplate(std::string name, std::function<GameObject()> builder) {
  // Registering a name again replaces its builder.
  core_->templates[std::move(name)] = std::move(builder);
}

bool Engine::hasTemplate(std::string_view name) const {
  return core_->templates.find(std::string(name)) != core_->templates.end();
}

std::vector<std::string> Engine::templateNames() const {
  std::vector<std::string> names;
  for (const auto& entry : core_->templates)
    names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

GameObject Engine::instantiate(std::string_view name, Vec3 position, Quat rotation,
                               GameObject parent) {
  auto it = core_->templates.find(std::string(name));
  if (it == core_->templates.end()) {
    logOnce("template:" + std::string(name), "no template named " + std::string(name));
    return {};
  }
  // The batch stays open until the function returns, so awake and enable of the new components
  // find the object already parented and placed.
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

Engine::BuildBatch::BuildBatch(Engine& e) : e_(e) {
  e_.core_->lifecycle.openBatch();
}

Engine::BuildBatch::~BuildBatch() {
  e_.core_->lifecycle.closeBatch();
}

// ---- operations by name

bool Engine::callOperation(Component& c, std::string_view op, const Arg& arg, std::string* error) {
  // The engine:: prefix matters: without it the name would find this member and recurse.
  return engine::callOperation(c, op, arg, error);
}

int Engine::sendMessage(GameObject target, std::string_view op, const Arg& arg) {
  return engine::sendMessage(*core_, target, op, arg);
}

// ---- frame

void Engine::runFrame(double realDelta) {
  CurrentScope scope(this);
  core_->frame.runFrame(*core_, realDelta);
}

void Engine::setApplicationPaused(std::string_view reason, bool paused) {
  CurrentScope scope(this);
  auto& reasons = core_->pauseReasons;
  const bool before = !reasons.empty();
  auto it = reasons.find(reason);
  // Setting a reason already held, or clearing one not held, changes nothing and writes no trace
  // line.
  if (paused == (it != reasons.end())) return;
  if (paused)
    reasons.emplace(reason);
  else
    reasons.erase(it);
  core_->trace.emit("pause", {TraceField("reason", reason), TraceField("paused", paused)});
  // Systems hear only the step between no reasons and some. With reasons A and B: adding A tells
  // them true, adding B and removing A tell them nothing, and removing B tells them false.
  if (before == !reasons.empty()) return;
  for (auto& s : core_->systems)
    s->applicationPause(!before);
}

bool Engine::applicationPaused() const {
  return !core_->pauseReasons.empty();
}

TimeState& Engine::time() {
  return core_->time;
}
const TimeState& Engine::time() const {
  return core_->time;
}
RandomSource& Engine::random() {
  return core_->random;
}
Trace& Engine::trace() {
  return core_->trace;
}

const Engine::Config& Engine::config() const {
  return core_->config;
}

Arrivals& Engine::arrivals() {
  return core_->arrivals;
}

// ---- scenes

int Engine::addScene(SceneDef def) {
  return core_->scenes.add(std::move(def));
}
void Engine::setSceneBuilder(int index, SceneDef def) {
  core_->scenes.setBuilder(index, std::move(def));
}
int Engine::sceneIndexOf(std::string_view name) const {
  return core_->scenes.indexOf(name);
}
int Engine::sceneCount() const {
  return core_->scenes.count();
}
const SceneDef* Engine::sceneDef(int index) const {
  return core_->scenes.def(index);
}
void Engine::requestLoad(int index) {
  core_->scenes.requestLoad(index);
}
AsyncLoad Engine::requestLoadAsync(int index) {
  return core_->scenes.requestLoadAsync(*core_, index);
}
void Engine::loadSceneNow(int index) {
  CurrentScope scope(this);
  core_->scenes.loadNow(*core_, index);
}
int Engine::activeSceneIndex() const {
  return core_->scenes.activeIndex();
}
std::string Engine::activeSceneName() const {
  return core_->scenes.activeName();
}
bool Engine::loadPending() const {
  return core_->scenes.loadPending();
}

// ---- systems

int detail::newSystemSlot() {
  // Atomic because two system classes may ask for their first slot on different threads.
  static std::atomic<int> next{0};
  return next.fetch_add(1);
}

// Takes ownership and files the system twice: by slot for lookup, and at the end of the list that
// pause calls and teardown walk. One that comes too late fails the assertion.
void Engine::adoptSystem(int slot, std::unique_ptr<System> s, const std::type_info& type) {
  if (core_->frame.inFrame() || core_->time.frameCount > 0) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string shown = status == 0 && name ? name : type.name();
    // __cxa_demangle allocates with malloc, and the assertion below does not return, so the name
    // is copied and freed first.
    std::free(name);
    ENGINE_ASSERT(false, "system " + shown + " added " +
                             (core_->frame.inFrame() ? "during a frame" : "after the first frame") +
                             ": systems are installed before the first frame");
    // Kept out of the frame's walk, alive for a handler that lets the program go on.
    core_->refusedSystems.push_back(std::move(s));
    return;
  }
  const auto i = static_cast<size_t>(slot);
  // Slots are shared by the whole process, so this engine may have gaps: slot 5 in an empty table
  // grows it to 6 entries, the other five null.
  if (systemBySlot_.size() <= i) systemBySlot_.resize(i + 1, nullptr);
  systemBySlot_[i] = s.get();
  core_->systems.push_back(std::move(s));
}

// ---- engine-side entry points of handles and components

ObjectData* resolveObjectHandle(HandleId id) {
  // The id is looked up in whichever engine is current; with none, the handle reads as null.
  Engine* e = Engine::currentOrNull();
  return e ? e->core().objects.resolve(id) : nullptr;
}

Component* resolveComponentHandle(HandleId id) {
  Engine* e = Engine::currentOrNull();
  return e ? e->core().objects.resolveComponent(id) : nullptr;
}

void adoptComponent(HandleId object, std::unique_ptr<Component> c, uint32_t hooks) {
  EngineCore& core = currentCore();
  // An object marked dead but not yet freed still accepts a component; only an id without a record
  // asserts.
  ObjectData* d = core.objects.resolveEvenIfDead(object);
  if (!d) assertFailed(__FILE__, __LINE__, "null or destroyed object handle");
  core.lifecycle.registerComponent(*d, std::move(c), hooks);
}

}  // namespace engine
