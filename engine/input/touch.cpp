/*
 * Maps each touch phase to a fixed string; a value outside the enumeration also comes back as
 * "Ended".
 */
#include "engine/input/touch.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
  }
  return "Ended";
}

}  // namespace engine
