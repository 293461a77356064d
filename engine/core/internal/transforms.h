// World placement of scene objects, derived from the local placements up the parent chain.
// Engine-internal.
#pragma once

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
void touchTransform(ObjectTable& table, ObjectData& d);

}  // namespace engine
