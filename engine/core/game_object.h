// Template members of GameObject (component access), which need the engine.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"

namespace engine {

// The hooks a component class defines, so the engine calls only those.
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

// Hands a new component to the current engine, which wakes it (or queues it in a build batch).
void adoptComponent(HandleId object, std::unique_ptr<Component> c, uint32_t hooks);

template <class T, class... Args>
T* GameObject::addComponent(Args&&...) const {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  adoptComponent(id_, std::move(owned), hookMaskOf<T>());
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (Component* c : components())
    if (!c->isDestroyed())
      if (auto* t = componentCast<T>(c)) return t;
  return nullptr;
}

// Asserts that the object lacks a component of that class; never returns.
[[noreturn]] void missingComponent(const GameObject& object, const ClassInfo& cls);

template <class T>
T& GameObject::requireComponent() const {
  T* t = getComponent<T>();
  if (!t) missingComponent(*this, T::staticClassInfo());
  return *t;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (Component* c : components())
    if (!c->isDestroyed())
      if (auto* t = componentCast<T>(c)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (GameObject o = *this; o.valid(); o = o.parent())
    if (T* t = o.getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (int i = 0; i < childCount(); ++i)
    if (T* t = child(i).getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>())
    out.push_back(t);
  for (int i = 0; i < childCount(); ++i)
    for (T* t : child(i).getComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  return out;
}

}  // namespace engine
