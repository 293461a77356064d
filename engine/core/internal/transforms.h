// World placement of scene objects, derived from the local placements up the parent chain.
// Engine-internal.
#pragma once

#include <cstring>
#include <string>

#include "engine/core/internal/object_table.h"
#include "engine/core/math.h"

namespace engine {

Mat4 worldMatrix(const ObjectTable& table, const ObjectData& d);
Vec3 worldPosition(const ObjectTable& table, const ObjectData& d);
Quat worldRotation(const ObjectTable& table, const ObjectData& d);
Vec3 worldScale(const ObjectTable& table, const ObjectData& d);
// Names from the root down, joined by '/'.
std::string pathOf(const ObjectTable& table, const ObjectData& d);
// Marks the object's placement and its children's as changed (watched ones go on the moved list).
// `placementChanged` false: a write that left every local value as it was, bit for bit; it counts
// as a change for the versions and the moved list all the same, but what the objects remember of
// their world placement still holds.
void touchTransform(ObjectTable& table, ObjectData& d, bool placementChanged = true);

// Writes one local value (position, rotation or scale) and touches the object.
template <class T>
void writePlacement(ObjectTable& table, ObjectData& d, T& field, const T& value) {
  const bool changed = std::memcmp(&field, &value, sizeof(T)) != 0;
  field = value;
  touchTransform(table, d, changed);
}

}  // namespace engine
