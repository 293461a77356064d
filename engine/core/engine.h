// The engine instance: scene objects and components, the frame loop, time, random numbers, the
// trace, scenes, templates and the subsystems. One engine is current at a time; handles, the
// static helpers (Time, Random, SceneManager, log) and game code use the current one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_data.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace engine {

// A named object template, as a field type: instantiate(BulletEffect, pos, rot).
struct Template {
  std::string name;
  bool valid() const { return !name.empty(); }
  std::string inspectText() const { return name.empty() ? "null" : name; }
};

class Engine {
 public:
  struct Config {
    uint64_t seed = 0;
    // Headless runs wait for background preparation at the frame that asked for it, so the same
    // inputs give the same trace.
    bool deterministicLoads = true;
  };

  explicit Engine(Config config);
  Engine() : Engine(Config{}) {}
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();
  void makeCurrent();

  // ---- Objects ----
  GameObject createObject(std::string name = "GameObject", GameObject parent = {});
  // Marks the object (and its children) dead at once; it is freed at the end of the frame after
  // its destroy hooks. With a delay (scaled seconds) the mark happens later.
  void destroy(GameObject object, float delay = 0.f);
  void destroy(Component* component);
  void dontDestroyOnLoad(GameObject object);
  // Active objects only; a name with '/' is a path from a root.
  GameObject find(std::string_view nameOrPath) const;
  GameObject findWithTag(std::string_view tag) const;
  std::vector<GameObject> findGameObjectsWithTag(std::string_view tag) const;
  // Roots of the current scene, then of the objects that survive loads, in order.
  std::vector<GameObject> roots() const;
  // Depth-first in scene order; stops when fn returns false.
  void forEachObject(const std::function<bool(GameObject)>& fn, bool includeInactive) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // First component whose class table is (or derives from) the named class.
  Component* findComponentByClass(std::string_view className, int nth = 0) const;

  // ---- Templates ----
  void registerTemplate(std::string name, std::function<GameObject()> builder);
  bool hasTemplate(std::string_view name) const;
  GameObject instantiate(const Template& t, Vec3 position, Quat rotation, GameObject parent = {});
  GameObject instantiate(std::string_view name, Vec3 position, Quat rotation,
                         GameObject parent = {});

  // While a build batch is open, awake and enable of new components wait until the outermost
  // batch closes, so builders can set fields first.
  class BuildBatch {
   public:
    explicit BuildBatch(Engine& e);
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Engine& e_;
  };

  // ---- Operations by name ----
  // Calls the operation on the component; false (with the reason) when the class has none or
  // the argument does not fit.
  bool callOperation(Component& c, std::string_view op, const Arg& arg,
                     std::string* error = nullptr);
  // Calls the operation on every component of the object that has it; logs when none has.
  int sendMessage(GameObject target, std::string_view op, const Arg& arg = {});

  // ---- Frame ----
  void runFrame(double realDeltaSeconds = 1.0 / 60.0);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RandomSource& random() { return random_; }
  Trace& trace() { return trace_; }
  bool markLoggedOnce(std::string_view key);

  // ---- Scenes ----
  int addScene(SceneDef def);
  void setSceneBuilder(int index, SceneDef def);
  int sceneIndexOf(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(sceneDefs_.size()); }
  const SceneDef* sceneDef(int index) const;
  void requestLoad(int index);
  AsyncLoad requestLoadAsync(int index);
  // Replaces the current scene now (start-up, tests); not from inside a frame.
  void loadSceneNow(int index);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  bool loadPending() const { return pendingLoad_ >= 0 || !asyncLoads_.empty(); }

  // ---- Systems ----
  template <class T, class... Args>
  T& addSystem(Args&&... args);
  template <class T>
  T* system() const;

  // ---- Engine-internal, used by GameObject, Component and systems ----
  ObjectData* resolveObject(HandleId id) const;
  // Also finds an object that is marked dead but not yet freed, so its own destroy hooks can
  // still read it; handles stay null for everyone else.
  ObjectData* resolveObjectEvenIfDead(HandleId id) const;
  Component* resolveComponent(HandleId id) const;
  template <class T>
  T* addComponent(ObjectData& d);
  void setActive(ObjectData& d, bool active);
  void setParent(ObjectData& d, HandleId parent, bool keepWorld);
  void setComponentEnabled(Component& c, bool enabled);
  void touchTransform(ObjectData& d);
  // Goes up whenever any object's placement or layer changes: lets systems skip a scan of
  // their objects when nothing moved.
  uint64_t worldEpoch() const { return worldEpoch_; }
  void bumpWorldEpoch() { ++worldEpoch_; }
  Mat4 worldMatrix(const ObjectData& d) const;
  Vec3 worldPosition(const ObjectData& d) const;
  Quat worldRotation(const ObjectData& d) const;
  Vec3 worldScale(const ObjectData& d) const;
  std::string pathOf(const ObjectData& d) const;
  void forEachLiveComponent(GameObject o, const std::function<void(Component&)>& fn);
  // Delayed calls and routines.
  void scheduleInvoke(Component& host, std::string_view op, float delay);
  void cancelInvokes(const Component& host, std::string_view op);  // empty op: all
  bool isInvoking(const Component& host, std::string_view op) const;
  uint64_t startRoutine(Component& host, Routine r);
  void stopRoutine(const Component& host, uint64_t id);
  void stopRoutines(const Component& host);
  size_t liveObjectCount() const;

 private:
  struct ObjectSlot {
    uint32_t gen = 0;
    std::unique_ptr<ObjectData> data;
  };
  struct ComponentSlot {
    uint32_t gen = 0;
    Component* ptr = nullptr;
  };
  struct InvokeEntry {
    HandleId host;
    std::string op;
    double due;
    uint64_t seq;
    bool cancelled = false;
  };
  struct RoutineEntry {
    HandleId host;
    Routine::Handle root;
    uint64_t id;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    HandleId object;
    HandleId component;
    double due;
  };

  HandleId allocObjectSlot(std::unique_ptr<ObjectData> d);
  void registerComponent(ObjectData& d, std::unique_ptr<Component> c, uint32_t hooks);
  void wakeComponent(Component& c);
  void refreshRunnable(Component& c);
  void propagateActive(ObjectData& d, bool parentActive);
  void markDead(ObjectData& d);
  void markComponentDead(Component& c);
  void flushDestroys();
  void freeObject(ObjectData& d);
  void collectPostOrder(ObjectData& d, std::vector<ObjectData*>& out);
  void freeComponent(Component& c);
  void compactHookLists();
  void runPendingStarts();
  void runScheduler();
  void processLoads();
  void replaceScene(int index, const std::shared_ptr<void>& prepared);
  bool routineDue(const Routine::promise_type& p) const;
  void destroyRoutine(RoutineEntry& e);
  std::vector<HandleId>& rootListFor(const ObjectData& d);
  bool forEachIn(const std::vector<HandleId>& list, const std::function<bool(GameObject)>& fn,
                 bool includeInactive) const;

  Config config_;
  Engine* previous_ = nullptr;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<HandleId> sceneRoots_;
  std::vector<HandleId> persistentRoots_;
  std::vector<HandleId> deadObjects_;
  std::vector<Component*> deadComponents_;  // destroyed alone, object alive
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, guiUsers_;
  std::vector<HandleId> pendingStart_;
  std::vector<HandleId> pendingWake_;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  uint64_t worldEpoch_ = 1;
  bool hooksDirty_ = false;

  std::vector<InvokeEntry> invokes_;
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  uint64_t nextSeq_ = 1;

  std::unordered_map<std::string, std::function<GameObject()>> templates_;
  std::vector<SceneDef> sceneDefs_;
  int activeScene_ = -1;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncLoadState>> asyncLoads_;

  TimeState time_;
  RandomSource random_;
  Trace trace_;
  std::set<std::string, std::less<>> loggedOnce_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemByType_;
};

// Free helpers on the current engine, for game code.
GameObject createObject(std::string name = "GameObject", GameObject parent = {});
void destroy(GameObject object, float delay = 0.f);
void destroy(Component* component);
void dontDestroyOnLoad(GameObject object);
GameObject find(std::string_view nameOrPath);
GameObject findWithTag(std::string_view tag);
std::vector<GameObject> findGameObjectsWithTag(std::string_view tag);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return Engine::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  return Engine::current().findObjectsOfType<T>(includeInactive);
}
GameObject instantiate(const Template& t, Vec3 position, Quat rotation, GameObject parent = {});
// The current engine's system of that type, or null (no engine, or no such system).
template <class T>
T* currentSystem() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<T>() : nullptr;
}
int sendMessage(GameObject target, std::string_view op, const Arg& arg = {});

// ---- template definitions ----

template <class T>
uint32_t hookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
    m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
    m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) m |= kHookGui;
  return m;
}

template <class T>
T* Engine::addComponent(ObjectData& d) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  registerComponent(d, std::move(owned), hookMaskOf<T>());
  return raw;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject(
      [&](GameObject o) {
        for (Component* c : o.components()) {
          if (c->isDestroyed()) continue;
          if (auto* t = dynamic_cast<T*>(c)) {
            found = t;
            return false;
          }
        }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  forEachObject(
      [&](GameObject o) {
        for (Component* c : o.components())
          if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T, class... Args>
T& Engine::addSystem(Args&&... args) {
  auto s = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *s;
  systemByType_[std::type_index(typeid(T))] = s.get();
  systems_.push_back(std::move(s));
  return ref;
}

template <class T>
T* Engine::system() const {
  auto it = systemByType_.find(std::type_index(typeid(T)));
  return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine

namespace engine {
template <class T>
T* addComponentTo(Engine& e, ObjectData& d) {
  return e.addComponent<T>(d);
}
}  // namespace engine
