/*
 * Writes a rect as its four numbers, x y width height, space-separated.
 */
#include "engine/ui/rect.h"

#include "engine/core/format.h"

namespace engine {

std::string Rect::inspectText() const {
  return formatShortest(x) + " " + formatShortest(y) + " " + formatShortest(width) + " " +
         formatShortest(height);
}

}  // namespace engine
