// Systems are installed before the first frame: the frame walks their list, so one added while it
// runs (directly or by a helper on first use) would be added under the walk's feet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/system.h"
#include "tests/engine/assert_catcher.h"

namespace engine {
namespace {

struct Quiet : System {};
struct Other : System {};

// Calls `during` from its UI-events hook, as a UI system's button handler would.
struct Caller : System {
  std::function<void()> during;
  void uiEvents() override {
    if (during) during();
  }
};

TEST(SystemInstall, AddingASystemDuringAFrameAssertsNamingIt) {
  Engine e;
  e.makeCurrent();
  e.addSystem<Quiet>();
  auto& caller = e.addSystem<Caller>();
  caller.during = [&e] { e.addSystem<Other>(); };
  const std::string message = test::failedAssert([&] { e.runFrame(); });
  EXPECT_NE(message.find("engine::(anonymous namespace)::Other"), std::string::npos) << message;
  EXPECT_NE(message.find("before the first frame"), std::string::npos) << message;
  EXPECT_EQ(e.system<Other>(), nullptr);
  // Between frames, once the first has run, too: the list is fixed from then on.
  caller.during = nullptr;
  EXPECT_NE(test::failedAssert([&] { e.addSystem<Other>(); }), "");
}

}  // namespace
}  // namespace engine
