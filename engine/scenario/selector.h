// Object selectors of scenario files: "Path/To/Child" from a root of the current scene or of the
// objects that survive loads; @Class and #Tag (active objects first, in scene order, then inactive
// ones; [n] picks the n-th); each followed by .field steps through reference fields.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace engine {

// Returns a null object and writes why when nothing matches.
GameObject resolveSelector(Engine& e, const std::string& selector, std::string& error);
// The component of the object whose class table is, or derives from, className.
Component* componentOfClass(GameObject o, std::string_view className);

}  // namespace engine
