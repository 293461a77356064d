// Calls of operations by name, on one component or as a message to every component of an
// object. Engine-internal; game code goes through Engine::callOperation and sendMessage.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/arg.h"
#include "engine/core/handle.h"

namespace engine {

struct EngineCore;

// False (with the reason) when the class has no such operation or the argument does not fit.
bool callOperation(Component& c, std::string_view op, const Arg& arg, std::string* error = nullptr);
// Every live component of an active target that has the operation; traced, and logged when
// none has. Returns the number of receivers.
int sendMessage(EngineCore& core, GameObject target, std::string_view op, const Arg& arg);

}  // namespace engine
