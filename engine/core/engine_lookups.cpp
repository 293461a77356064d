// Lookups by name, tag and class, and the free helpers on the current engine.
#include "engine/core/engine.h"

namespace engine {

// A name with a slash is split at the first one, so "A/B/C" looks for an active root "A" and asks
// findChild for "B/C". Roots may share a name, so one without a fitting child is passed over and
// the next is tried. findChild also returns inactive objects, which is why its result is tested
// for activity here.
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
        // The first match in walk order wins when several objects share the name; without a match
        // the null handle is returned.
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
        // Returning true after a match keeps the walk going, so every object it visits is tested.
        return true;
      },
      false);
  return out;
}

// Counts matches from zero across all visited objects, so an object with two matching components
// uses up two numbers. Destroyed components use none. With nth = 1 the first match compares 0 and
// the second compares 1 and is returned. A negative or too large nth gives null.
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

// These helpers look up the current engine at each call, so they act on whichever engine is
// current then.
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
