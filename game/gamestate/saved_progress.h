// The preferences file is the player's own data and may hold anything, so a stored value that
// picks an entry or goes into a sum passes through here first: out-of-range levels come back as
// the nearest valid one and sums hold at the ends of the int range, each with one log line.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// `value` (read from the key `key`) as a level number below `count`: clamped into 0..count-1,
// logging when it had to. 0 when there are no levels.
int levelInRange(std::string_view key, int value, int count);

// "TotalLevels" as a number of unlocked levels, at least 1: level 0 is always playable, as on a
// fresh installation. Logs (once) when the stored value was below.
int unlockedLevels();

// a + b, held at INT32_MIN..INT32_MAX; logs (naming `what`) when it had to hold.
int32_t addSaturated(int32_t a, int64_t b, std::string_view what);

}  // namespace game
