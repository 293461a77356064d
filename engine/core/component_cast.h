// componentCast<T>(c): dynamic_cast<T*>(c) for components, with the answer remembered per concrete
// class, so the lookups by type that run every frame cost a typeid read and not a walk of the
// class tree (with name compares). Same result as dynamic_cast for every input, null included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

namespace detail {
// Per target type: concrete classes by a hash of their type, probing a few entries on from the
// home one; when all of those are taken by others, the home entry is replaced. Per thread, since
// lookups may run on more than one.
struct CastCache {
  static constexpr unsigned kBits = 5;
  static constexpr unsigned kSize = 1u << kBits;
  static constexpr unsigned kProbes = 4;
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  Entry entries[kSize];
  static unsigned homeOf(const std::type_info* type) {
    const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<unsigned>((h * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
  }
};
}  // namespace detail

template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    using Cache = detail::CastCache;
    static thread_local Cache cache;
    const std::type_info* type = &typeid(*c);
    auto* bytes = reinterpret_cast<std::byte*>(c);
    const unsigned home = Cache::homeOf(type);
    Cache::Entry* slot = &cache.entries[home];
    for (unsigned i = 0; i < Cache::kProbes; ++i) {
      Cache::Entry& e = cache.entries[(home + i) % Cache::kSize];
      if (e.type == type)
        return e.offset == Cache::kNotA ? nullptr : reinterpret_cast<T*>(bytes + e.offset);
      if (!e.type) {
        slot = &e;
        break;
      }
    }
    T* t = dynamic_cast<T*>(c);
    // The offset of the T inside an object depends only on the object's concrete class.
    slot->type = type;
    slot->offset = t ? reinterpret_cast<std::byte*>(t) - bytes : Cache::kNotA;
    return t;
  }
}

}  // namespace engine
