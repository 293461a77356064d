#include "engine/platform/device.h"

#include "engine/core/engine.h"

namespace engine {

void DeviceService::vibrate() {
  Engine::current().trace().emit("vibrate");
}

void DeviceService::openURL(std::string_view url) {
  Engine::current().trace().emit("url", {TraceField("url", url)});
  // Without a handler, the trace event is the only effect.
  if (urlHandler_) urlHandler_(url);
}

void DeviceService::quit() {
  quitRequested_ = true;
  Engine::current().trace().emit("quit");
}

namespace Device {
namespace {
// The service the set-up installed, or null: a helper never adds one, since it may be called in
// the middle of a frame, while the engine walks its systems.
DeviceService* service() {
  return Engine::current().system<DeviceService>();
}
const DeviceIdentity& identity() {
  static const DeviceIdentity defaults;
  DeviceService* d = service();
  return d ? d->identity() : defaults;
}
}  // namespace

// Without a service a request is still recorded, as the service would record it.
void vibrate() {
  if (DeviceService* d = service())
    d->vibrate();
  else
    Engine::current().trace().emit("vibrate");
}
void openURL(std::string_view url) {
  if (DeviceService* d = service())
    d->openURL(url);
  else
    Engine::current().trace().emit("url", {TraceField("url", url)});
}
void quit() {
  if (DeviceService* d = service()) return d->quit();
  Engine::current().trace().emit("quit");
  logOnce("device:none", "device: no device service, so nothing acts on the quit");
}
std::string packageIdentifier() {
  return identity().packageIdentifier;
}
std::string productName() {
  return identity().productName;
}
bool isEditor() {
  return identity().isEditor;
}
}  // namespace Device

}  // namespace engine
