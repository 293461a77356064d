/*
 * Generates a repeatable number sequence from one seed. Every draw goes through next(), which
 * advances the shared four-word state, so an added, removed or reordered draw changes all later
 * results. The free functions in Random draw from the current engine's source and so share its
 * sequence.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::seed_(uint64_t seed) {
  // splitmix advances seed by reference, so each word differs and even seed 0 avoids the all-zero
  // state, from which xoshiro would only return zeros.
  for (auto& s : s_)
    s = splitmix(seed);
}

uint64_t RandomSource::next() {  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int RandomSource::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits first, as a span from a negative min can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do
    r = next();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float RandomSource::value() {
  constexpr uint64_t kSteps = (1u << 24) - 1;  // 0 and 1 both reachable
  return static_cast<float>(static_cast<double>(next() % (kSteps + 1)) / kSteps);
}

float RandomSource::range(float min, float max) {
  return min + (max - min) * value();
}

Vec3 RandomSource::insideUnitSphere() {
  for (;;) {
    Vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
    // Points in the cube's corners are redrawn, since scaling them inwards would make the density
    // uneven.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

namespace Random {
int range(int min, int maxExclusive) {
  return Engine::current().random().range(min, maxExclusive);
}
float range(float min, float max) {
  return Engine::current().random().range(min, max);
}
float value() {
  return Engine::current().random().value();
}
Vec3 insideUnitSphere() {
  return Engine::current().random().insideUnitSphere();
}
}  // namespace Random

}  // namespace engine
