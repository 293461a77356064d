#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include "engine/core/thread_budget.h"

extern "C" int commando_idle_workers();  // web/glue/engine_library.js

namespace engine {

int spareThreads() {
  // A thread asked for off the main thread is started by the main thread later, or never when
  // the pool is empty: count none there, so the caller does the work itself.
  if (!emscripten_has_threading_support() || !emscripten_is_main_browser_thread()) return 0;
  return commando_idle_workers();
}

}  // namespace engine
