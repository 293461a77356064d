// The engine of the game running in the page (app/browser/browser_run.cpp), for the page's own
// hooks; null before it starts.
#pragma once

namespace engine {
class Engine;
}

namespace app {

engine::Engine* browserEngine();

}  // namespace app
