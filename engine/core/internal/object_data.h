// Engine-internal record of one scene object. Game code goes through GameObject handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class ObjectData {
 public:
  HandleId id;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool dead = false;
  bool persistent = false;  // survives scene loads
  HandleId parent;
  std::vector<HandleId> children;
  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};
  uint64_t transformVersion = 1;
  // World placement as last worked out from the parent chain; a bit of `worldKnown` per value.
  // Cleared for the object and everything below it whenever a placement or parent changes.
  mutable uint8_t worldKnown = 0;
  mutable Vec3 worldPosition{0.f};
  mutable Quat worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 worldScale{1.f};
  mutable Mat4 worldMatrix{1.f};
  // The world rotation last asked of a parented object, and its version right after: asked again
  // with nothing moved since, the local rotation it gives is the one already there.
  Quat rotationAsked{1.f, 0.f, 0.f, 0.f};
  uint64_t rotationAskedAt = 0;
  // Systems that mirror this object's placement (physics colliders); while non-zero, a change of
  // placement or layer puts the object on the table's moved list once.
  uint32_t placementWatchers = 0;
  // The watchers of this object and of every object below it: a write that changes no value
  // only needs to reach the objects some system watches.
  uint32_t watchersBelow = 0;
  bool onMovedList = false;
  std::vector<std::unique_ptr<Component>> owned;
  std::vector<Component*> components;
};

// The live record behind a handle in the current engine, or null (destroyed, or no engine).
ObjectData* resolveObjectHandle(HandleId id);

}  // namespace engine
