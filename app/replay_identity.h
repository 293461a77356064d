// What a replay file says about the run it came from, and the check that this build can play it:
// the same version and the same content files, or a refusal that names the difference.
#pragma once

#include <string>

#include "app/game_session.h"
#include "app/replay_file.h"

namespace engine {
class Engine;
}

namespace app {

// The header for a run about to start: this build, its content, the options, and the saved
// preferences as the game found them (read from the engine's store).
ReplayHeader recordingHeader(const RunOptions& options, RunKind kind, engine::Engine& e);
// False with `why` naming the first difference.
bool sameBuildAndContent(const ReplayHeader& recorded, std::string& why);
// The options of the recorded run (seed, start, bot), over `options`.
RunOptions optionsOf(const ReplayHeader& recorded, RunOptions options);

}  // namespace app
