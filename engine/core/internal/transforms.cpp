#include "engine/core/internal/transforms.h"

namespace engine {

namespace {
// Drops what an object and its descendants remember of their world placement. An object that
// knows nothing has descendants that know nothing (each is worked out from its parent's).
void forgetWorld(const ObjectTable& table, const ObjectData& d) {
  if (d.worldKnown == 0) return;
  d.worldKnown = 0;
  for (HandleId k : d.children)
    if (const ObjectData* kd = table.resolveEvenIfDead(k)) forgetWorld(table, *kd);
}
}  // namespace

// Each value is worked out from the parent's by the same expression whether remembered or not,
// so a remembered value is the one a fresh walk up the chain would give, bit for bit.
Mat4 worldMatrix(const ObjectTable& table, const ObjectData& d) {
  if (d.worldKnown & kKnowsMatrix) return d.worldMatrix;
  Mat4 local = glm::translate(Mat4(1.f), d.localPosition) * glm::mat4_cast(d.localRotation) *
               glm::scale(Mat4(1.f), d.localScale);
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  if (!p) return local;
  d.worldMatrix = worldMatrix(table, *p) * local;
  d.worldKnown |= kKnowsMatrix;
  return d.worldMatrix;
}

Vec3 worldPosition(const ObjectTable& table, const ObjectData& d) {
  if (d.worldKnown & kKnowsPosition) return d.worldPosition;
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  if (!p) return d.localPosition;
  d.worldPosition = worldPosition(table, *p) +
                    worldRotation(table, *p) * (worldScale(table, *p) * d.localPosition);
  d.worldKnown |= kKnowsPosition;
  return d.worldPosition;
}

Quat worldRotation(const ObjectTable& table, const ObjectData& d) {
  if (d.worldKnown & kKnowsRotation) return d.worldRotation;
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  if (!p) return d.localRotation;
  d.worldRotation = worldRotation(table, *p) * d.localRotation;
  d.worldKnown |= kKnowsRotation;
  return d.worldRotation;
}

Vec3 worldScale(const ObjectTable& table, const ObjectData& d) {
  if (d.worldKnown & kKnowsScale) return d.worldScale;
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  if (!p) return d.localScale;
  d.worldScale = worldScale(table, *p) * d.localScale;
  d.worldKnown |= kKnowsScale;
  return d.worldScale;
}

std::string pathOf(const ObjectTable& table, const ObjectData& d) {
  std::string p = d.name;
  for (const ObjectData* a = table.resolveEvenIfDead(d.parent); a;
       a = table.resolveEvenIfDead(a->parent))
    p = a->name + "/" + p;
  return p;
}

namespace {
void touchOne(ObjectTable& table, ObjectData& d, uint8_t forget) {
  ++d.transformVersion;
  d.worldKnown &= static_cast<uint8_t>(~forget);
  table.noteMoved(d);
}
}  // namespace

void touchTransform(ObjectTable& table, ObjectData& d, uint8_t forget) {
  touchOne(table, d, forget);
  // A child's world position and matrix follow from all of its parent's values, its rotation
  // from the parent's rotation alone and its scale from the parent's scale alone.
  const uint8_t below = forget ? static_cast<uint8_t>(kKnowsPosition | kKnowsMatrix |
                                                      (forget & (kKnowsRotation | kKnowsScale)))
                               : uint8_t{0};
  for (HandleId k : d.children) {
    if (ObjectData* kd = table.resolve(k)) {
      if (!below && kd->watchersBelow == 0) continue;
      // Most objects have no children: touched here, without a call, in the same order.
      if (kd->children.empty())
        touchOne(table, *kd, below);
      else
        touchTransform(table, *kd, below);
    } else if (const ObjectData* dying = table.resolveEvenIfDead(k); dying && below) {
      forgetWorld(table, *dying);  // still readable by its destroy hooks
    }
  }
}

}  // namespace engine
