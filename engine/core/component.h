// Base of every behaviour component. A component belongs to one scene object; the engine creates
// and frees it and calls only the hooks its class defines, in the frame order of the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/assert.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace engine {

class ObjectData;  // the engine's record of an object (engine/core/internal)
class Collider;    // engine/physics
struct Collision;  // engine/physics

enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookGui = 1u << 3,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const ClassInfo& staticClassInfo();
  virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

  GameObject gameObject() const { return owner_; }
  HandleId handleId() const { return id_; }
  // Enabled switch of this component (objects have their own active switch).
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return dead_; }

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onGUI() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}

  // Delayed calls of an operation of this class's table, on scaled time.
  void invoke(std::string_view operation, float delaySeconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Timed sequences hosted by this component. Returns an id for stopRoutine (0 if not started).
  uint64_t startRoutine(Routine routine);
  void stopRoutine(uint64_t id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const {
    return owner_.getComponent<T>();
  }
  template <class T>
  T& requireComponent() const;  // a sibling the object must carry (asserts when missing)

 private:
  // The engine parts that drive the lifecycle.
  friend class Lifecycle;
  friend class ObjectTable;
  friend class StartList;
  friend class HookLists;
  friend class Timers;
  void refreshRunnable();

  // First, next to the table of virtual functions: the hook walks read both for every entry, and
  // this way they always share a cache line.
  bool runnable_ = false;  // may receive update-like hooks now
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool started_ = false;
  bool dead_ = false;
  bool startParked_ = false;  // waits off the start list until it wakes
  uint32_t hooks_ = 0;
  GameObject owner_;
  ObjectData* ownerData_ = nullptr;
  HandleId id_;
  uint64_t startOrder_ = 0;  // its place on the start list
};

template <class T>
template <class U, class>
Ref<T>::Ref(U* c) : id_(c ? c->handleId() : HandleId{}) {}

template <class T>
T* Ref<T>::operator->() const {
  T* p = get();
  if (!p) assertFailed(__FILE__, __LINE__, "null or destroyed component handle");
  return p;
}

template <class T>
T& Component::requireComponent() const {
  return owner_.requireComponent<T>();
}

template <class T>
GameObject Ref<T>::gameObject() const {
  T* p = get();
  return p ? p->gameObject() : GameObject();
}

}  // namespace engine
