// Calls into named platform classes (share sheet, cross-promotion plugin). Headless runs record
// them in the trace (kind `platform`); a windowed run may install a handler for desktop stand-ins.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class PlatformBridge : public System {
 public:
  using Handler = std::function<void(std::string_view cls, std::string_view method,
                                     const std::vector<std::string>& args)>;
  void setHandler(Handler h) { handler_ = std::move(h); }
  // A stand-in for one platform class (a plugin simulated in-process): its calls go there first.
  void setClassHandler(std::string cls, Handler h) {
    classHandlers_[std::move(cls)] = std::move(h);
  }
  void call(std::string_view cls, std::string_view method, const std::vector<std::string>& args);

 private:
  Handler handler_;
  std::map<std::string, Handler, std::less<>> classHandlers_;
};

namespace Platform {
// Records (and, with a handler, performs) a static call of a platform class.
void callStatic(std::string_view cls, std::string_view method,
                const std::vector<std::string>& args = {});
}  // namespace Platform

}  // namespace engine
