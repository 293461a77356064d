/*
 * Keeps each placement supplied with adverts. startUp loads both placements, show asks for the
 * next advert once it has used the current one, and a load that fails, raises or stays silent is
 * asked for again after a back-off. Retry records and the set of placements in error live in the
 * platform's state under the resolved placement name, and timers and answers look the platform up
 * again when they run. isReady and show throw while their placement is in error.
 */
#include "kits/adsdk/advertisement.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "kits/adsdk/ad_slot.h"

namespace kits::Advertisement {

namespace {

using Faulted = std::set<std::string, std::less<>>;

// A placement whose load failed (no fill, an error raised in the call, or no answer within
// kAnswerWait) asks again after a back-off: 5 s, doubling up to a minute, and from 5 s again once
// one fills. Without it one failed load left the placement empty for the rest of the run.
constexpr double kFirstRetry = 5.0;
// The waits run 5, 10, 20, 40 and then 60 s, since doubling 40 gives 80 and is capped.
constexpr double kLastRetry = 60.0;
constexpr double kAnswerWait = 30.0;

struct Retry {
  uint64_t load = 0;  // the latest load; answers to older ones are ignored
  bool answered = false;
  bool queued = false;
  double backoff = kFirstRetry;
};
using Retries = std::map<std::string, Retry, std::less<>>;

std::string placementOf(const std::string& placement) {
  return placement.empty() ? kDefaultPlacement : placement;
}

std::string networkOf(const std::string& placement) {
  return placement == kRewardedPlacement ? "rewardedVideo" : "EngineAd";
}

AdSlot& slotOf(AdPlatform& p, const std::string& placement) {
  return p.slot("Advertisement." + placement, networkOf(placement),
                placement == kRewardedPlacement);
}

void loadPlacement(AdPlatform& p, const std::string& placement);

void retryLater(AdPlatform& p, const std::string& placement, uint64_t load) {
  Retry& r = p.sdkState<Retries>("Advertisement.retries")[placement];
  // A newer load makes this failure stale, and a failure reported twice finds the timer already
  // queued, so the back-off doubles only once.
  if (r.load != load || r.queued) return;
  r.queued = true;
  const double delay = r.backoff;
  r.backoff = std::min(2 * r.backoff, kLastRetry);
  p.later(delay, [placement] {
    AdPlatform* platform = AdPlatform::find();
    if (!platform) return;
    // Cleared before loading, because a load that raises inside the call must be able to queue the
    // next retry.
    platform->sdkState<Retries>("Advertisement.retries")[placement].queued = false;
    loadPlacement(*platform, placement);
  });
}

void loadPlacement(AdPlatform& p, const std::string& placement) {
  Faulted& faulted = p.sdkState<Faulted>("Advertisement.faulted");
  AdSlot& slot = slotOf(p, placement);
  if (slot.ready()) return;
  Retry& r = p.sdkState<Retries>("Advertisement.retries")[placement];
  // The new number shuts out earlier loads: while load 3 is the latest, an answer or silence check
  // carrying 2 changes nothing.
  const uint64_t load = ++r.load;
  r.answered = false;
  auto answer = [placement, load](bool filled) {
    AdPlatform* platform = AdPlatform::find();
    if (!platform) return;
    Retry& mine = platform->sdkState<Retries>("Advertisement.retries")[placement];
    if (mine.load != load) return;
    mine.answered = true;
    if (filled)
      mine.backoff = kFirstRetry;
    else
      retryLater(*platform, placement, load);
  };
  slot.onLoaded = [answer] { answer(true); };
  slot.onFailed = [answer](const std::string&) { answer(false); };
  try {
    slot.load();
    // A call that does not raise ends the error state at once, even though the load may still go
    // unfilled.
    faulted.erase(placement);
  } catch (const AdSdkError&) {
    faulted.insert(placement);
    retryLater(p, placement, load);
    return;
  }
  p.later(kAnswerWait, [placement, load] {
    AdPlatform* platform = AdPlatform::find();
    if (!platform) return;
    const Retry& mine = platform->sdkState<Retries>("Advertisement.retries")[placement];
    // An answer may still come after this retry is queued; if it filled the slot, the retry finds
    // it ready and loads nothing.
    if (mine.load == load && !mine.answered) retryLater(*platform, placement, load);
  });
}

void checkNotFaulted(AdPlatform& p, const std::string& placement) {
  if (p.sdkState<Faulted>("Advertisement.faulted").contains(placement)) {
    p.trace(networkOf(placement), "error", {{"error", "placement in error"}});
    throw AdSdkError("advertising service: placement '" + placement + "' is in error");
  }
}

}  // namespace

void startUp() {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  p->trace("EngineAd", "init");
  loadPlacement(*p, kDefaultPlacement);
  loadPlacement(*p, kRewardedPlacement);
}

bool isReady(const std::string& placement) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return false;
  const std::string name = placementOf(placement);
  checkNotFaulted(*p, name);
  const bool ready = slotOf(*p, name).ready();
  p->trace(networkOf(name), "ready", {{"placement", name}, {"answer", ready}});
  return ready;
}

void show(const std::string& placement, ShowOptions options) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  const std::string name = placementOf(placement);
  checkNotFaulted(*p, name);
  std::function<void(AdShowResult)> cb = std::move(options.resultCallback);
  const bool shown = slotOf(*p, name).show([cb, name](AdShowResult r) {
    if (AdPlatform* platform = AdPlatform::find())
      platform->trace(networkOf(name), "result",
                      {{"placement", name}, {"result", adShowResultName(r)}});
    if (cb) cb(r);
  });
  // The next advert of this placement starts loading once this one is on screen (or failed).
  (void)shown;
  // A ready advert is used up even when its show fails, so a fresh load starts here; if none was
  // ready, this replaces a load still running.
  loadPlacement(*p, name);
}

}  // namespace kits::Advertisement
