// Small helpers for the cutscene's animator parameters; an object without an animator is
// skipped, as the scene may leave a figure without one.
#pragma once

#include <string_view>

#include "engine/core/handle.h"

namespace game {

void setAnimatorBool(engine::GameObject object, std::string_view parameter, bool value);

}  // namespace game
