// The service helpers (device, platform calls, preferences) use the service the set-up installed
// and never add one on first use, which could happen inside a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/system.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"
#include "engine/platform/prefs_store.h"

namespace engine {
namespace {

struct First : System {};
struct Second : System {};
struct Third : System {};

// Calls `during` from its UI-events hook, as a UI system's button handler would.
struct Caller : System {
  std::function<void()> during;
  void uiEvents() override {
    if (during) during();
  }
};

// Before, four systems and a vibrate from a UI-events hook read freed memory: the helpers added
// the device service on first use, reallocating the list the frame was walking.
TEST(SystemInstall, ServiceHelpersNeverAddTheirServiceOnFirstUse) {
  struct Call {
    const char* name;
    std::function<void()> call;
  };
  const Call calls[] = {
      {"vibrate", [] { Device::vibrate(); }},
      {"open a web address", [] { Device::openURL("https://example.org"); }},
      {"product name", [] { EXPECT_EQ(Device::productName(), DeviceIdentity{}.productName); }},
      {"platform call", [] { Platform::callStatic("Plugin", "LoadAds", {}); }},
      {"prefs read", [] { EXPECT_EQ(PrefsStore::getInt("a", 4), 4); }},
      {"prefs write", [] { PrefsStore::setInt("a", 1); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.makeCurrent();
    // The caller first, so the frame's walk goes on past it over the list it changed.
    e.addSystem<Caller>().during = c.call;
    e.addSystem<First>();
    e.addSystem<Second>();
    e.addSystem<Third>();
    e.runFrame();
    e.runFrame();
    EXPECT_EQ(e.system<DeviceService>(), nullptr);
    EXPECT_EQ(e.system<PlatformBridge>(), nullptr);
    EXPECT_EQ(e.system<PrefsService>(), nullptr);
  }
}

}  // namespace
}  // namespace engine
