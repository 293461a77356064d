// The engine instance, as game code sees it: scene objects, lookups, templates, calls by name,
// the frame, time, random numbers, the trace, scenes and the subsystems. One engine is current
// at a time; handles, the static helpers (Time, Random, SceneManager, log) and game code use the
// current one. Its insides are in engine/core/internal/ (engine code only).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/arrivals.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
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

struct EngineCore;

class Engine {
 public:
  struct Config {
    uint64_t seed = 0;
    // Headless runs: a background load is prepared by the end of the frame that asked for it and
    // a web answer arrives a fixed number of frames after its request, so the same inputs give
    // the same trace whatever the threads do.
    bool deterministic = true;
  };

  explicit Engine(Config config);
  Engine() : Engine(Config{}) {}
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Inline: handles ask for the current engine many times a frame.
  static Engine& current() {
    if (!current_) noCurrentEngine();
    return *current_;
  }
  static Engine* currentOrNull() { return current_; }
  const Config& config() const;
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
  // Every registered template's name, sorted.
  std::vector<std::string> templateNames() const;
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
  // The application pause, as a phone pauses an app that a full-screen advert covers or that
  // goes to the background. While any reason holds, frames still read input, run the systems'
  // UI events, draw and destroy, but the game stands still: its clocks, physics, fixed, normal
  // and late updates, the immediate GUI, delayed calls, routines and scene loads wait, and
  // sounds pause. The state a frame runs in is taken as the frame begins. Each change of a
  // reason writes a trace line of kind `pause` {reason, paused}; systems hear the first reason
  // coming and the last one going (System::applicationPause).
  void setApplicationPaused(std::string_view reason, bool paused);
  bool applicationPaused() const;
  TimeState& time();
  const TimeState& time() const;
  RandomSource& random();
  Trace& trace();
  // When work from other threads reaches the game (recorded, or fixed by a replay).
  Arrivals& arrivals();

  // ---- Scenes ----
  int addScene(SceneDef def);
  void setSceneBuilder(int index, SceneDef def);
  int sceneIndexOf(std::string_view name) const;
  int sceneCount() const;
  const SceneDef* sceneDef(int index) const;
  void requestLoad(int index);
  AsyncLoad requestLoadAsync(int index);
  // Replaces the current scene now (start-up, tests); not from inside a frame.
  void loadSceneNow(int index);
  int activeSceneIndex() const;
  std::string activeSceneName() const;
  bool loadPending() const;

  // ---- Systems ----
  // Systems are installed before the first frame: the frame walks their list, so adding one
  // during a frame or after the first asserts, naming the system.
  template <class T, class... Args>
  T& addSystem(Args&&... args);
  template <class T>
  T* system() const;  // null when it was never added
  // A system the caller's own set-up added; asserts when it is missing.
  template <class T>
  T& requireSystem() const;

  // The engine's insides (engine/core/internal/engine_core.h), for engine code only.
  EngineCore& core() { return *core_; }
  const EngineCore& core() const { return *core_; }

 private:
  void adoptSystem(int slot, std::unique_ptr<System> s, const std::type_info& type);
  [[noreturn]] static void noCurrentEngine();

  static inline Engine* current_ = nullptr;

  std::unique_ptr<EngineCore> core_;
  Engine* previous_ = nullptr;
  // By system slot (systemSlotOf): looked up many times a frame, so no hashing.
  std::vector<System*> systemBySlot_;
};

namespace detail {
// A small number per system class, handed out on first use, process-wide.
int newSystemSlot();
template <class T>
int systemSlotOf() {
  static const int slot = newSystemSlot();
  return slot;
}
}  // namespace detail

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
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject(
      [&](GameObject o) {
        for (Component* c : o.components()) {
          if (c->isDestroyed()) continue;
          if (auto* t = componentCast<T>(c)) {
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
            if (auto* t = componentCast<T>(c)) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T, class... Args>
T& Engine::addSystem(Args&&... args) {
  auto s = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *s;
  adoptSystem(detail::systemSlotOf<T>(), std::move(s), typeid(T));
  return ref;
}

template <class T>
T* Engine::system() const {
  const auto slot = static_cast<size_t>(detail::systemSlotOf<T>());
  return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
}

template <class T>
T& Engine::requireSystem() const {
  T* s = system<T>();
  if (!s) assertFailed(__FILE__, __LINE__, std::string("no such system: ") + typeid(T).name());
  return *s;
}

}  // namespace engine
