/*
 * Turns a comma-separated environment variable into one on/off flag per shortcut. The first
 * shortcutOn call parses it into a function-local static, so a later change to the environment has
 * no effect. The enum value indexes both the flags and the names.
 */
#include "engine/core/shortcuts.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/trace.h"

namespace engine {

namespace {

// Indexed by the Shortcut value, so the order must follow the enum.
constexpr std::array<std::string_view, static_cast<size_t>(Shortcut::Count)> kNames = {
    "sphere_box",     "standing_bodies",  "character_memo", "crowd_step",
    "neighbour_grid", "closed_form_rays", "remaining_bound"};

std::array<bool, kNames.size()> readSwitches() {
  std::array<bool, kNames.size()> on;
  on.fill(true);
  const char* env = std::getenv("COMMANDO_PLAIN_LIBRARIES");
  std::string_view rest = env ? env : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    // Drops the name just taken: "a,b" leaves "b", and the last name leaves nothing, which ends
    // the loop.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    if (name.empty() || name == "none") continue;
    bool known = false;
    for (size_t i = 0; i < kNames.size(); ++i) {
      if (name == "all" || name == kNames[i]) {
        on[i] = false;
        known = true;
      }
    }
    if (!known) log("COMMANDO_PLAIN_LIBRARIES: no shortcut named " + std::string(name));
  }
  return on;
}

}  // namespace

bool shortcutOn(Shortcut s) {
  static const auto on = readSwitches();
  return on[static_cast<size_t>(s)];
}

std::string_view shortcutName(Shortcut s) {
  return kNames[static_cast<size_t>(s)];
}

}  // namespace engine
