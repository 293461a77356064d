/*
 * Offers placements on top of AdSlot, each backed by a slot the platform keeps under a name.
 * startUp() loads both, and show() loads its placement again afterwards. A load that throws is not
 * passed on at once: the placement is remembered as faulted in state held by the platform, and
 * isReady() and show() throw for it.
 */
#include "kits/adsdk/advertisement.h"

#include <set>

#include "kits/adsdk/ad_slot.h"

namespace kits::Advertisement {

namespace {

using Faulted = std::set<std::string, std::less<>>;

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

// Catching the error here lets startUp() go on to the second placement when the first one faults.
// The mark is erased only after load() has returned normally.
void loadPlacement(AdPlatform& p, const std::string& placement) {
  Faulted& faulted = p.sdkState<Faulted>("Advertisement.faulted");
  try {
    slotOf(p, placement).load();
    faulted.erase(placement);
  } catch (const AdSdkError&) {
    faulted.insert(placement);
  }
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
  // The callback can run long after show() has returned, so it captures copies of cb and name. The
  // result is traced before the game's callback, which puts it ahead of whatever that callback
  // traces.
  const bool shown = slotOf(*p, name).show([cb, name](AdShowResult r) {
    if (AdPlatform* platform = AdPlatform::find())
      platform->trace(networkOf(name), "result",
                      {{"placement", name}, {"result", adShowResultName(r)}});
    if (cb) cb(r);
  });
  // The next advert of this placement starts loading once this one is on screen (or failed).
  (void)shown;
  // Must follow the slot's show(), which clears the ready flag, since load() does nothing while an
  // advert is ready.
  loadPlacement(*p, name);
}

}  // namespace kits::Advertisement
