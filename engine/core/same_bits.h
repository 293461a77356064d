// Whether two values hold the same bytes: the test for "nothing changed" behind every remembered
// answer, stricter than == (a zero of the other sign, another NaN, a padding word all differ).
#pragma once

#include <cstring>

namespace engine {

template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
