// World placement of scene objects, derived from the local placements up the parent chain.
// Engine-internal.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/internal/object_table.h"
#include "engine/core/math.h"
#include "engine/core/same_bits.h"

namespace engine {

Mat4 worldMatrix(const ObjectTable& table, const ObjectData& d);
Vec3 worldPosition(const ObjectTable& table, const ObjectData& d);
Quat worldRotation(const ObjectTable& table, const ObjectData& d);
Vec3 worldScale(const ObjectTable& table, const ObjectData& d);
// Names from the root down, joined by '/'.
std::string pathOf(const ObjectTable& table, const ObjectData& d);
// What an object remembers of its world placement, a bit per value (ObjectData::worldKnown).
enum WorldBit : uint8_t {
  kKnowsPosition = 1,
  kKnowsRotation = 2,
  kKnowsScale = 4,
  kKnowsMatrix = 8,
  kKnowsAll = 15
};

// Marks the object's placement and its children's as changed (watched ones go on the moved list).
// `forget`: what the object itself can no longer take as known; its descendants forget what
// depends on that (nothing, for a write that left every local value as it was, bit for bit). Such a
// write still counts as a change, for the versions and the moved list, of the objects that have a
// watcher at or below them: the physics sync looks at their colliders again, and a body the world
// moved on its own (a character, a simulated body) is put back where its object says. Nothing
// reads the versions of the others.
void touchTransform(ObjectTable& table, ObjectData& d, uint8_t forget = kKnowsAll);

// Writes one local value (position, rotation or scale) and touches the object. `dependents`: the
// object's own world values worked out from that local value.
template <class T>
void writePlacement(ObjectTable& table, ObjectData& d, T& field, const T& value,
                    uint8_t dependents) {
  if (!sameBits(field, value)) {
    field = value;
    touchTransform(table, d, dependents);
  } else if (d.watchersBelow != 0) {
    touchTransform(table, d, 0);
  }
}

}  // namespace engine
