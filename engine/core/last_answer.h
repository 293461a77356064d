// A pure function's last answer kept with its arguments: asked again with the same arguments,
// bit for bit, it gives the kept answer instead of working it out again. For per-frame math whose
// inputs often stay the same from one frame to the next.
#pragma once

#include <tuple>
#include <type_traits>

#include "engine/core/same_bits.h"

namespace engine {

template <class R, class... A>
class LastAnswer {
  static_assert((std::is_trivially_copyable_v<A> && ...), "arguments are compared as bits");

 public:
  using Fn = R (*)(A...);
  explicit LastAnswer(Fn fn) : fn_(fn) {}

  R operator()(const A&... args) {
    const bool same =
        known_ &&
        std::apply([&](const A&... kept) { return (sameBits(kept, args) && ...); }, kept_);
    if (!same) {
      kept_ = std::tuple<A...>(args...);
      answer_ = fn_(args...);
      known_ = true;
    }
    return answer_;
  }

 private:
  Fn fn_;
  std::tuple<A...> kept_{};
  R answer_{};
  bool known_ = false;
};

}  // namespace engine
