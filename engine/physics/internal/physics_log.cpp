/*
 * Prints a message to stderr the first time its text appears, comparing contents, not pointers.
 */
#include "engine/physics/internal/physics_log.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {

void logPhysicsProblemOnce(const char* message) {
  static std::set<std::string> seen;
  if (seen.insert(message).second) std::fprintf(stderr, "physics: %s\n", message);
}

}  // namespace engine
