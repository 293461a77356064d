/*
 * Looks points up on the NavSystem's mesh directly, without the crowd; no system, no mesh and no
 * hit all give the same false.
 */
#include "engine/nav/nav_mesh_query.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"

namespace engine::NavMeshQuery {

bool samplePosition(Vec3 point, float maxDistance, uint32_t areaMask, Vec3& out) {
  NavSystem* s = currentSystem<NavSystem>();
  if (!s || !s->mesh()) return false;
  const std::optional<Vec3> hit = s->mesh()->sampleNearest(point, maxDistance, areaMask);
  if (!hit) return false;
  out = *hit;
  return true;
}

}  // namespace engine::NavMeshQuery
