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
// A few concrete classes per target type; a class seen for the first time takes the oldest entry.
// Per thread, since lookups may run on more than one.
struct CastCache {
  static constexpr int kSize = 8;
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  const std::type_info* type[kSize] = {};
  std::ptrdiff_t offset[kSize] = {};
  unsigned next = 0;
};
}  // namespace detail

template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    static thread_local detail::CastCache cache;
    const std::type_info* type = &typeid(*c);
    auto* bytes = reinterpret_cast<std::byte*>(c);
    for (int i = 0; i < detail::CastCache::kSize; ++i)
      if (cache.type[i] == type)
        return cache.offset[i] == detail::CastCache::kNotA
                   ? nullptr
                   : reinterpret_cast<T*>(bytes + cache.offset[i]);
    T* t = dynamic_cast<T*>(c);
    // The offset of the T inside an object depends only on the object's concrete class.
    const unsigned at = cache.next++ % detail::CastCache::kSize;
    cache.type[at] = type;
    cache.offset[at] = t ? reinterpret_cast<std::byte*>(t) - bytes : detail::CastCache::kNotA;
    return t;
  }
}

}  // namespace engine
