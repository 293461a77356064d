// The version of this build (the source tree's git description, "-dirty" with edits), which a
// replay file names: a replay from another build is refused.
#pragma once

namespace app {

const char* buildVersion();

}  // namespace app
