// Stand-in for the maker's cross-promotion plugin on the Android side: the platform class whose
// static methods "LoadAds", "Call" (with "q": show the loaded advert) and "LogEvent" the game
// calls through the platform bridge, each with the current activity first. Traced as
// `CustomeAds`.
#pragma once

namespace engine {
class Engine;
}

namespace kits::CrossPromoPlugin {

inline constexpr const char* kClass = "com.halvik.crosspromo.CrossPromo";

// Routes the plugin class's calls on this engine's platform bridge to the stand-in.
void install(engine::Engine& e);

}  // namespace kits::CrossPromoPlugin
