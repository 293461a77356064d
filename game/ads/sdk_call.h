// Runs one call into an advertising SDK so that an error raised inside it is logged and never
// stops the flow that asked: a faulty network reads as not ready.
#pragma once

#include <exception>
#include <string>

#include "engine/core/trace.h"

namespace game {

template <class Fn>
bool sdkCall(const char* what, Fn fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    engine::log(std::string(what) + " failed: " + e.what());
    return false;
  }
}

}  // namespace game
