#include "engine/core/internal/transforms.h"

namespace engine {

Mat4 worldMatrix(const ObjectTable& table, const ObjectData& d) {
  Mat4 local = glm::translate(Mat4(1.f), d.localPosition) * glm::mat4_cast(d.localRotation) *
               glm::scale(Mat4(1.f), d.localScale);
  if (const ObjectData* p = table.resolveEvenIfDead(d.parent))
    return worldMatrix(table, *p) * local;
  return local;
}

Vec3 worldPosition(const ObjectTable& table, const ObjectData& d) {
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  if (!p) return d.localPosition;
  return worldPosition(table, *p) +
         worldRotation(table, *p) * (worldScale(table, *p) * d.localPosition);
}

Quat worldRotation(const ObjectTable& table, const ObjectData& d) {
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  return p ? worldRotation(table, *p) * d.localRotation : d.localRotation;
}

Vec3 worldScale(const ObjectTable& table, const ObjectData& d) {
  const ObjectData* p = table.resolveEvenIfDead(d.parent);
  return p ? worldScale(table, *p) * d.localScale : d.localScale;
}

std::string pathOf(const ObjectTable& table, const ObjectData& d) {
  std::string p = d.name;
  for (const ObjectData* a = table.resolveEvenIfDead(d.parent); a;
       a = table.resolveEvenIfDead(a->parent))
    p = a->name + "/" + p;
  return p;
}

void touchTransform(ObjectTable& table, ObjectData& d) {
  ++d.transformVersion;
  table.noteMoved(d);
  for (HandleId k : d.children)
    if (ObjectData* kd = table.resolve(k)) touchTransform(table, *kd);
}

}  // namespace engine
