#include <climits>

#include "engine/core/thread_budget.h"

namespace engine {

int spareThreads() {
  return INT_MAX / 2;  // the system starts threads at will; the caller's own limit applies
}

}  // namespace engine
