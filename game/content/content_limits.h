// The ranges the content files must keep to (README, "Content"). They keep every scene
// buildable: the navigation bake, the physics and the counters all work within them.
#pragma once

#include "game/content/data_file.h"

namespace game::limits {

// Metres; any position, absolute or relative to a level's area.
inline constexpr Limits kCoordinate{-10000, 10000};
// Metres above the terrain's top of a level's area and of each prop's centre.
inline constexpr Limits kHeight{-100, 1000};
// Degrees of a heading.
inline constexpr Limits kYaw{-720, 720};
// The ground: its sides and its thickness.
inline constexpr Limits kTerrainSide{10, 1000};  // a bake of 1000 x 1000 m takes seconds
inline constexpr Limits kTerrainThickness{0.1, 100};
// Full extents of a building, wall or crate.
inline constexpr Limits kPropSide{0, 500, true};
inline constexpr std::size_t kMaxProps = 500;  // of each kind in one layout
inline constexpr std::size_t kMaxSoldiers = 200;
inline constexpr std::size_t kMaxWaypoints = 100;
inline constexpr std::size_t kMaxLevels = 1000;
inline constexpr std::size_t kMaxMissions = 100;
inline constexpr long long kMaxReward = 1000000;
inline constexpr long long kMaxPrice = 1000000;
inline constexpr long long kMaxRounds = 100000;
// Seconds.
inline constexpr Limits kDuration{0, 3600};
// Metres a second.
inline constexpr Limits kSpeed{0, 100, true};
// Metres of a distance or radius.
inline constexpr Limits kDistance{0, 10000};
inline constexpr Limits kRadius{0, 1000, true};
inline constexpr Limits kHealth{0, 1000000, true};
inline constexpr Limits kDamage{0, 1000000};

}  // namespace game::limits
