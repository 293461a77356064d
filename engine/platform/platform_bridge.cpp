#include "engine/platform/platform_bridge.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
void record(std::string_view cls, std::string_view method, const std::vector<std::string>& args) {
  std::string joined;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) joined += ",";
    joined += args[i];
  }
  Engine::current().trace().emit(
      "platform",
      {TraceField("class", cls), TraceField("method", method), TraceField("args", joined)});
}
}  // namespace

void PlatformBridge::call(std::string_view cls, std::string_view method,
                          const std::vector<std::string>& args) {
  record(cls, method, args);
  if (auto it = classHandlers_.find(cls); it != classHandlers_.end())
    it->second(cls, method, args);
  else if (handler_)
    handler_(cls, method, args);
}

namespace Platform {
void callStatic(std::string_view cls, std::string_view method,
                const std::vector<std::string>& args) {
  // Never added here: this may run in the middle of a frame, while the engine walks its systems.
  if (PlatformBridge* b = Engine::current().system<PlatformBridge>())
    b->call(cls, method, args);
  else
    record(cls, method, args);
}
}  // namespace Platform

}  // namespace engine
