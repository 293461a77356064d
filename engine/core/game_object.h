// Template members of GameObject (component access), which need the engine.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_data.h"

namespace engine {

class Engine;
Engine& currentEngine();
template <class T>
T* addComponentTo(Engine& e, ObjectData& d);

template <class T, class... Args>
T* GameObject::addComponent(Args&&...) const {
  return addComponentTo<T>(currentEngine(), data());
}

template <class T>
T* GameObject::getComponent() const {
  for (Component* c : data().components)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (Component* c : data().components)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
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
