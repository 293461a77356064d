// The game running in the page (app/browser/browser_run.cpp), for the page's own hooks: its
// engine (null before it starts) and what its frames cost.
#pragma once

#include <vector>

namespace engine {
class Engine;
}

namespace app {

engine::Engine* browserEngine();
// Milliseconds of work (engine step and drawing) of each frame since the last call, at most 4096.
std::vector<float> takeFrameWorkTimes();

}  // namespace app
