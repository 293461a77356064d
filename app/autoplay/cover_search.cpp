/*
 * Counts the alerted soldiers with a far line of fire to a spot, then compares that count at the
 * bot's feet with the counts on rings of navigation-mesh points around it. Both use the soldiers'
 * present muzzles, so a result ages as they move.
 */
#include "app/autoplay/cover_search.h"

#include <cmath>

#include "app/autoplay/battle_view.h"
#include "engine/nav/nav_mesh_query.h"

namespace app::autoplay {

namespace {

using engine::Vec3;

constexpr float kCoverRadii[] = {3.f, 6.f, 10.f, 15.f};
constexpr int kCoverDirections = 16;

}  // namespace

int exposureAt(const BattleView& v, Vec3 feet) {
  const Vec3 aim = soldiersAimPoint(feet);
  int n = 0;
  for (const Foe& f : v.foes) {
    if (!f.alerted) continue;
    const float d = engine::length(f.muzzle - aim);
    // The distance test comes first, sparing the ray for soldiers too near or too far.
    if (d > kCloseThreat && d <= kSoldierFireRange && sightLine(f.muzzle, aim, f.soldier, v.player))
      ++n;
  }
  return n;
}

Vec3 findCover(const BattleView& v, Vec3 towards) {
  const int here = exposureAt(v, v.feet);
  Vec3 best = v.feet;
  int bestExposure = here;
  float bestScore = 0.f;
  // Nearest ring first: a spot out of every line of fire there beats anything further.
  for (float r : kCoverRadii) {
    for (int k = 0; k < kCoverDirections; ++k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / kCoverDirections;
      Vec3 spot;
      if (!engine::NavMeshQuery::samplePosition(v.feet + Vec3(std::sin(a), 0.f, std::cos(a)) * r,
                                                1.5f, ~0u, spot))
        continue;
      const int exposure = exposureAt(v, spot);
      // At equal exposure, 3 units out with 20 left scores 9 and beats 6 out with 12 left, 9.6.
      const float score = r + 0.3f * horizontalDistance(spot, towards);
      // Ties count only once some spot has beaten the present exposure, so the starting bestScore
      // of 0 is never compared.
      if (exposure < bestExposure ||
          (exposure == bestExposure && exposure < here && score < bestScore))
        best = spot, bestExposure = exposure, bestScore = score;
    }
    // Already unexposed, the bot keeps its own feet after one ring.
    if (bestExposure == 0) break;
  }
  return best;
}

}  // namespace app::autoplay
