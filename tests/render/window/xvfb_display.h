// A private X server for window tests: Xvfb on a display it picks itself, stopped with the
// object. DISPLAY is pointed at it while it runs.
#pragma once

#include <sys/types.h>
#include <string>

namespace rendertest {

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // False with the reason when the server cannot start within a few seconds.
  bool start(const std::string& executable, std::string* why);
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace rendertest
