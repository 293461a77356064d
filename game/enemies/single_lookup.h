// The scene's one component of a kind (the player, the indicator service), remembered between
// calls so that every soldier does not scan the whole scene for it. Same answer as
// findObjectOfType while the remembered one is alive and active; otherwise it scans again.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace game {

template <class T>
T* findSingle(engine::HandleId& remembered) {
  // The type check keeps a handle from an earlier engine from reading as something else.
  auto* t = dynamic_cast<T*>(engine::resolveComponentHandle(remembered));
  if (t && !t->isDestroyed() && t->gameObject().activeInHierarchy()) return t;
  t = engine::findObjectOfType<T>();
  remembered = t ? t->handleId() : engine::HandleId{};
  return t;
}

}  // namespace game
