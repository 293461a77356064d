/*
 * Folds the frame count, clocks, random fingerprint, scene index and each visited object into one
 * 64-bit FNV-1a hash. The result depends on the order of the calls as well as on the values, so
 * adding or moving one changes the digest.
 */
#include "engine/core/state_digest.h"

#include <cstring>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

namespace {

class Fnv {
 public:
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
      h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes, so T must have no padding.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void text(std::string_view s) {
    // The length goes first to keep neighbouring strings apart: "ab", "c" and "a", "bc" hash
    // differently.
    value(s.size());
    bytes(s.data(), s.size());
  }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t stateDigest(Engine& e) {
  Fnv h;
  const TimeState& t = e.time();
  h.value(t.frameCount);
  h.value(t.time);
  h.value(t.unscaledTime);
  h.value(t.timeScale);
  h.value(e.random().fingerprint());
  h.value(e.activeSceneIndex());
  e.forEachObject(
      [&h](GameObject o) {
        h.text(o.name());
        h.value(o.activeSelf());
        const Vec3 p = o.localPosition();
        const Quat q = o.localRotation();
        const float placement[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        h.bytes(placement, sizeof placement);
        h.value(o.components().size());
        return true;
      },
      true);
  return h.result();
}

}  // namespace engine
