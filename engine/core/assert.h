// Programmer-error checks. A failed check calls the assertion handler, which aborts by default;
// tests may replace it (for example to throw) to observe broken invariants.
#pragma once

#include <functional>
#include <string>

namespace engine {

using AssertHandler = std::function<void(const char* file, int line, const std::string& message)>;

// Replaces the handler; returns the previous one.
AssertHandler setAssertHandler(AssertHandler handler);
[[noreturn]] void assertFailed(const char* file, int line, const std::string& message);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                    \
  do {                                                              \
    if (!(cond)) ::engine::assertFailed(__FILE__, __LINE__, (msg)); \
  } while (false)
