/*
 * Records device requests in the current engine's trace; the free functions forward to the
 * DeviceService held by that engine.
 */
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
DeviceService& service() {
  Engine& e = Engine::current();
  // Even a query such as isEditor() adds the service when the engine has none, with the default
  // identity.
  if (auto* d = e.system<DeviceService>()) return *d;
  return e.addSystem<DeviceService>();
}
}  // namespace

void vibrate() {
  service().vibrate();
}
void openURL(std::string_view url) {
  service().openURL(url);
}
void quit() {
  service().quit();
}
std::string packageIdentifier() {
  return service().identity().packageIdentifier;
}
std::string productName() {
  return service().identity().productName;
}
bool isEditor() {
  return service().identity().isEditor;
}
}  // namespace Device

}  // namespace engine
