// Lets a test see a failed ENGINE_ASSERT: the handler throws for as long as the catcher lives,
// so the message can be checked instead of the process aborting.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/assert.h"

namespace engine::test {

struct AssertFailure : std::logic_error {
  using std::logic_error::logic_error;
};

class AssertCatcher {
 public:
  AssertCatcher()
      : previous_(setAssertHandler(
            [](const char*, int, const std::string& m) { throw AssertFailure(m); })) {}
  ~AssertCatcher() { setAssertHandler(std::move(previous_)); }
  AssertCatcher(const AssertCatcher&) = delete;
  AssertCatcher& operator=(const AssertCatcher&) = delete;

 private:
  AssertHandler previous_;
};

// The message of the assertion that `f` fails, or "" when it fails none.
template <class F>
std::string failedAssert(F&& f) {
  AssertCatcher catcher;
  try {
    std::forward<F>(f)();
  } catch (const AssertFailure& e) {
    return e.what();
  }
  return "";
}

}  // namespace engine::test
