/*
 * Writes a platform call to the trace, then hands it to at most one handler: the class's own if
 * registered, otherwise the general one.
 */
#include "engine/platform/platform_bridge.h"

#include "engine/core/engine.h"

namespace engine {

void PlatformBridge::call(std::string_view cls, std::string_view method,
                          const std::vector<std::string>& args) {
  std::string joined;
  for (size_t i = 0; i < args.size(); ++i) {
    // No comma goes before the first argument: "a" and "b" give a,b and an empty list gives an
    // empty string.
    if (i) joined += ",";
    joined += args[i];
  }
  Engine::current().trace().emit(
      "platform",
      {TraceField("class", cls), TraceField("method", method), TraceField("args", joined)});
  // The map's std::less<> lets cls be looked up without building a std::string.
  if (auto it = classHandlers_.find(cls); it != classHandlers_.end())
    it->second(cls, method, args);
  else if (handler_)
    handler_(cls, method, args);
}

namespace Platform {
void callStatic(std::string_view cls, std::string_view method,
                const std::vector<std::string>& args) {
  Engine& e = Engine::current();
  PlatformBridge* b = e.system<PlatformBridge>();
  if (!b) b = &e.addSystem<PlatformBridge>();
  b->call(cls, method, args);
}
}  // namespace Platform

}  // namespace engine
