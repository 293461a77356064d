// Handles to scene objects and components: an index plus a generation (0 = null), resolved on
// every use against the current engine, so a handle reads as null once its target is destroyed,
// also across scene loads. Never caches a raw pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Component;

struct HandleId {
  uint32_t index = 0;
  uint32_t gen = 0;
  bool isNull() const { return gen == 0; }
  friend bool operator==(HandleId a, HandleId b) = default;
};

// A scene object, by handle. Every accessor resolves the handle; calling one on a null or destroyed
// object is a programmer error (asserts), except valid(), name-free queries noted below and ==.
class GameObject {
 public:
  GameObject() = default;
  explicit GameObject(HandleId id) : id_(id) {}

  HandleId id() const { return id_; }
  // True while the object exists and has not been destroyed.
  bool valid() const;
  explicit operator bool() const { return valid(); }
  friend bool operator==(GameObject a, GameObject b) { return a.id_ == b.id_; }

  const std::string& name() const;
  void setName(std::string name);
  const std::string& tag() const;
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const;
  int layer() const;
  void setLayer(int layer);

  bool activeSelf() const;
  bool activeInHierarchy() const;  // false for a null handle
  void setActive(bool active);

  // Hierarchy.
  GameObject parent() const;
  GameObject root() const;
  int childCount() const;
  GameObject child(int index) const;
  std::vector<GameObject> children() const;
  // A child by name, or a path of names separated by '/'; inactive children included.
  GameObject findChild(std::string_view path) const;
  // Re-parents; keepWorld keeps the world placement (otherwise the local one). A null parent
  // makes it a root of its scene.
  void setParent(GameObject parent, bool keepWorld = true);
  int siblingIndex() const;
  bool isChildOf(GameObject ancestor) const;
  // Names from the scene root down, joined by '/'.
  std::string path() const;

  // Transform. Local values are relative to the parent.
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Quat localRotation() const;
  void setLocalRotation(Quat q);
  Vec3 localScale() const;
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void lookAt(Vec3 worldPoint, Vec3 worldUp = kUp);
  void lookAt(GameObject target, Vec3 worldUp = kUp);
  // Rotates by Euler angles about the object's own axes (or the world axes).
  void rotate(Vec3 eulerDegrees, bool worldSpace = false);
  // rotate() by a turn already made a rotation (eulerToQuat of the angles gives the same).
  void rotateBy(Quat turn, bool worldSpace = false);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 delta, bool worldSpace = false);
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;
  Vec3 inverseTransformDirection(Vec3 world) const;
  // Bumped on every change of this object's or an ancestor's placement: lets systems skip
  // unchanged objects cheaply.
  uint64_t transformVersion() const;

  // Components (templates defined in game_object.h).
  template <class T, class... Args>
  T* addComponent(Args&&... args) const;
  template <class T>
  T* getComponent() const;  // null when absent: for components that data may leave out
  // For a component the object must carry: a missing one is a programmer error (asserts, naming
  // the object's path and the class).
  template <class T>
  T& requireComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInParent() const;  // self, then ancestors
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;  // self, then descendants
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  const std::vector<Component*>& components() const;

 private:
  HandleId id_;
};

Component* resolveComponentHandle(HandleId id);

// A handle to a component of type T. Reads as null once the component or its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* c);
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const {
    Component* c = resolveComponentHandle(id_);
    return c ? static_cast<T*>(c) : nullptr;
  }
  T* operator->() const;
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  HandleId id() const { return id_; }
  GameObject gameObject() const;
  void reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

  // Only for code that already checked the type (lookups by class).
  static Ref fromId(HandleId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  HandleId id_;
};

}  // namespace engine
