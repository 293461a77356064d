/*
 * Turns doubtful numbers into ones that callers can index or count with, and logs when one had to
 * be replaced. Nothing is written back here, so a bad stored value stays until a caller overwrites
 * it.
 */
#include "game/gamestate/saved_progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/format.h"
#include "engine/core/trace.h"
#include "engine/platform/prefs_store.h"

namespace game {

int levelInRange(std::string_view key, int value, int count) {
  // Must stay ahead of the clamp: with no levels the upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow.
  if (count <= 0) return 0;
  const int fixed = std::clamp(value, 0, count - 1);
  if (fixed != value) {
    engine::log("prefs: " + std::string(key) + " " + engine::formatInt(value) +
                " is not a level (0 to " + engine::formatInt(count - 1) + "); using " +
                engine::formatInt(fixed));
  }
  return fixed;
}

int unlockedLevels() {
  const int stored = engine::PrefsStore::getInt("TotalLevels");
  if (stored >= 1) return stored;
  engine::logOnce("prefs:TotalLevels", "prefs: TotalLevels " + engine::formatInt(stored) +
                                           " is not a number of unlocked levels; using 1");
  return 1;
}

int32_t addSaturated(int32_t a, int64_t b, std::string_view what) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Clamping b first keeps the wide sum itself from wrapping.
  const int64_t wide = std::clamp<int64_t>(b, lo * 2, hi * 2) + a;
  // For INT32_MAX + 1, wide is 2147483648 and held is 2147483647; the difference triggers the log.
  const int64_t held = std::clamp(wide, lo, hi);
  if (held != wide) {
    engine::log(std::string(what) + " held at " + engine::formatInt(held) + " (" +
                engine::formatInt(a) + " + " + engine::formatInt(b) + " is out of range)");
  }
  return static_cast<int32_t>(held);
}

}  // namespace game
