// Reads what the window shows of the fight from the game each frame: the player kit's view,
// health, weapon and shot records, the soldiers firing now (as screen angles through the indicator
// kit), the sound switch and the health bar. Remembers which shot records it has passed on.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "render/combat_snapshot.h"

namespace app {

class CombatReader {
 public:
  render::CombatSnapshot operator()(engine::Engine& e, float width, float height);

 private:
  engine::HandleId feedback_{};
  std::uint64_t lastSequence_ = 0;
};

}  // namespace app
