// Logging for runtime problems in physics: each distinct message is written once.
#pragma once

namespace engine {

void logPhysicsProblemOnce(const char* message);

}  // namespace engine
