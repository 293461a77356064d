// Widget colours: red, green, blue, alpha, each 0..1. Read by name as "r g b a".
#pragma once

#include "engine/core/math.h"

namespace engine {

using Color = Vec4;

inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};

}  // namespace engine
