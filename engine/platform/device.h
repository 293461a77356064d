// Device services: vibration, outside web addresses, quitting, the application's identity.
// Headless runs record each request in the trace; the window does the desktop equivalent
// through an optional handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace engine {

struct DeviceIdentity {
  std::string packageIdentifier = "com.commando.fps";
  std::string productName = "Commando";
  bool isEditor = false;
};

class DeviceService : public System {
 public:
  using Identity = DeviceIdentity;
  DeviceService() = default;
  explicit DeviceService(Identity id) : identity_(std::move(id)) {}

  const Identity& identity() const { return identity_; }
  bool quitRequested() const { return quitRequested_; }
  // Called for openURL in a windowed run (e.g. to hand the address to the desktop).
  void setUrlHandler(std::function<void(std::string_view)> h) { urlHandler_ = std::move(h); }

  void vibrate();
  void openURL(std::string_view url);
  void quit();

 private:
  Identity identity_;
  bool quitRequested_ = false;
  std::function<void(std::string_view)> urlHandler_;
};

// The current engine's device; calls are recorded even when no DeviceService was installed (and
// none is added: the identity then reads its defaults).
namespace Device {
void vibrate();
void openURL(std::string_view url);
void quit();
std::string packageIdentifier();
std::string productName();
bool isEditor();
}  // namespace Device

}  // namespace engine
