// The game in a headless engine for the advertising tests, with fast simulated networks that
// fill every request.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/loads_ads.h"
#include "game/scenes/game_setup.h"
#include "kits/adsdk/ad_platform.h"
#include "tests/game/game_fixture.h"

namespace adstest {

using namespace engine;

struct AdsFixture : gametest::GameFixture {
  kits::AdPlatform* ads = nullptr;

  AdsFixture() {
    ads = e.system<kits::AdPlatform>();
    for (const std::string& n : kits::simulatedNetworkNames())
      set(n, "fill");
  }
  // fill | nofill | silent with a latency of half a second.
  void set(const std::string& network, const std::string& mode) {
    kits::NetworkBehaviour b;
    b.latency = 0.5;
    b.fill = mode == "nofill" ? 0.0 : 1.0;
    b.fault = mode == "silent" ? kits::AdFault::Silent : kits::AdFault::None;
    ads->setBehaviour(network, b);
  }
  std::size_t adLines(const std::string& network, const std::string& action) {
    return e.trace().count("ad", {{"network", network}, {"action", action}});
  }
};

// An empty scene with "Main Camera" carrying the mediation and its debug text.
struct MediationFixture : AdsFixture {
  game::LoadsAds* mediation = nullptr;
  Text* debug = nullptr;

  MediationFixture() {
    e.loadSceneNow(e.addScene({"AdsTest", {}, [](const std::shared_ptr<void>&) {}}));
    GameObject canvas = createObject("Canvas");
    canvas.addComponent<Canvas>();
    debug = createObject("Debug", canvas).addComponent<Text>();
    mediation = createObject("Main Camera").addComponent<game::LoadsAds>();
    mediation->text = debug;
    // No frame yet: the engine service loads at the first one, with what a test sets first.
  }
  // The debug lines written since the last call.
  std::string newDebug() {
    std::string s = debug->text.substr(seen_);
    seen_ = debug->text.size();
    return s;
  }
  // Only the waterfall's lines ("simpleFacebook ...") among them, space separated.
  std::string newShows() {
    std::string out;
    const std::string s = newDebug();
    for (std::size_t at = s.find("simple"); at != std::string::npos; at = s.find("simple", at)) {
      const std::size_t end = s.find('\n', at);
      if (!out.empty()) out += ' ';
      out += s.substr(at, end - at);
      at = end;
    }
    return out;
  }

 private:
  std::size_t seen_ = 0;
};

}  // namespace adstest
