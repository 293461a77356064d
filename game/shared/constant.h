// The player's sound and music switches as the preferences store holds them. The stored sense is
// inverted: 0 (or no key) means on, any other value off.
#pragma once

namespace game {

class Constant {
 public:
  static bool IsSoundOn();
  static bool IsMusicOn();
};

}  // namespace game
