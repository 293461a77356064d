// The simulated advertising platform of one engine: network behaviour (from data/ads.json, changed
// by scenario steps), the callback queue, the full-screen advert on screen and the trace lines of
// kind `ad`. SDK callbacks are delivered at the end of a frame, on the game thread, never inside
// the call that asked for them, and not while the application is paused. A full-screen advert
// pauses the application (reason "advert") from the moment it is shown until it closes, as a
// phone pauses the app it covers; the advert itself runs on the wall clock meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/core/trace.h"
#include "kits/adsdk/ad_settings.h"

namespace engine {
class Engine;
}

namespace kits {

class AdSlot;

// What a simulated SDK throws from a call in the `fault` mode.
class AdSdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AdShowResult { Failed, Skipped, Finished };
const char* adShowResultName(AdShowResult r);

// A full-screen advert asked for by an SDK.
struct AdPresentation {
  std::string network;
  bool video = false;
  std::function<void(AdShowResult)> onClosed;  // delivered at the end of a frame
};

class AdPlatform : public engine::System {
 public:
  explicit AdPlatform(AdsSettings settings);

  // The current engine's platform, or null.
  static AdPlatform* find();

  const AdsSettings& settings() const { return settings_; }
  void setFeedUrl(std::string url) { settings_.feedUrl = std::move(url); }
  // Headless runs close a full-screen advert after its length; in a window the player does.
  bool closesByItself = true;

  // Applies to loads started from now on; adverts already loaded keep what they got.
  void setBehaviour(const std::string& network, NetworkBehaviour b);
  NetworkBehaviour behaviour(std::string_view network) const;

  // The outcome of a load that starts now: fills (from the fill chance, drawn from the engine's
  // random source only when it is strictly between 0 and 1), the fault and the latency.
  struct LoadTicket {
    bool fills = true;
    AdFault fault = AdFault::None;
    double latency = 0.0;
  };
  // Throws AdSdkError (after its trace line) in the `fault` mode.
  LoadTicket beginLoad(std::string_view network);

  // Runs fn at the first end of frame at least `delay` wall-clock seconds from now at which the
  // application is not paused (and never at the end of the current frame's delivery that
  // queued it).
  void later(double delay, std::function<void()> fn);
  void trace(std::string_view network, std::string_view action,
             std::vector<engine::TraceField> extra = {});

  // ---- The full-screen advert ----
  // False (nothing shown) while another one is on screen.
  bool present(AdPresentation p);
  // "" when no advert covers the screen.
  const std::string& onScreen() const { return onScreen_.network; }
  bool onScreenIsVideo() const { return onScreen_.video; }
  // The player closes it now: a video before its end is skipped. False when none is shown.
  bool closeOnScreen();
  // The video plays to its end and is closed (an interstitial is just closed).
  bool finishOnScreen();
  // Called by the advert layer when it closes.
  void presentationClosed(AdShowResult result);

  // The SDK stand-ins' state, kept per engine: one advert slot per key (made on first use) and
  // named switches ("IronSource.init").
  AdSlot& slot(const std::string& key, const std::string& network, bool video = false);
  bool flag(std::string_view name) const { return flags_.contains(name); }
  void setFlag(std::string name) { flags_.insert(std::move(name)); }
  // Any other state of one SDK stand-in, made on first use.
  template <class T>
  T& sdkState(const std::string& key) {
    std::shared_ptr<void>& s = states_[key];
    if (!s) s = std::make_shared<T>();
    return *static_cast<T*>(s.get());
  }

  // Advances the advert on screen by the frame's wall time (the game below stands still).
  void readInput() override;
  void endOfFrame() override;

 private:
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };

  double now() const;

  AdsSettings settings_;
  std::vector<Pending> pending_;
  uint64_t nextSeq_ = 1;
  AdPresentation onScreen_;
  engine::GameObject layer_;
  std::map<std::string, std::shared_ptr<AdSlot>, std::less<>> slots_;
  std::set<std::string, std::less<>> flags_;
  std::map<std::string, std::shared_ptr<void>, std::less<>> states_;
  bool started_ = false;
};

// Adds the platform to the engine (once) with these settings.
AdPlatform& installAdPlatform(engine::Engine& e, AdsSettings settings);

}  // namespace kits
