/*
 * Turns the cache, ready and show calls for a location into calls on an ad slot held by the
 * platform, and passes the slot's answers on to subscribed components. Slots and subscribers both
 * belong to the AdPlatform, so without one caching, showing and subscribing do nothing and
 * readiness is false. An answer runs from the slot's callback through notify to the listeners
 * whose owners are still alive.
 */
#include "kits/adsdk/chartboost.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_slot.h"

namespace kits::Chartboost {

namespace {

constexpr const char* kNetwork = "ChartBoost";

using Listeners = std::vector<std::pair<engine::HandleId, Listener>>;

template <class Fn>
void notify(Fn fn) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  Listeners& all = p->sdkState<Listeners>("Chartboost.listeners");
  std::erase_if(all, [](const auto& l) {
    engine::Component* c = engine::resolveComponentHandle(l.first);
    return !c || c->isDestroyed();
  });
  // A handler may subscribe more; it hears the next event.
  const Listeners now = all;
  // Each owner is resolved again because an earlier handler in this pass may have destroyed a
  // later one. Walking the copy keeps the iteration valid when a handler's subscribe grows the
  // stored list.
  for (const auto& [owner, listener] : now)
    if (engine::Component* c = engine::resolveComponentHandle(owner); c && !c->isDestroyed())
      fn(listener);
}

AdSlot& at(AdPlatform& p, const std::string& location) {
  AdSlot& s = p.slot("Chartboost." + location, kNetwork);
  // Set once per slot; the callbacks hold their own copy of location because they can run after
  // this call has returned.
  if (!s.onLoaded)
    s.onLoaded = [location] {
      notify([&](const Listener& l) {
        if (l.didCacheInterstitial) l.didCacheInterstitial(location);
      });
    };
  if (!s.onFailed)
    s.onFailed = [location](const std::string&) {
      notify([&](const Listener& l) {
        if (l.didFailToLoadInterstitial)
          l.didFailToLoadInterstitial(location, CBImpressionError::NoAdFound);
      });
    };
  return s;
}

}  // namespace

const char* errorName(CBImpressionError e) {
  return e == CBImpressionError::NoAdFound ? "NoAdFound" : "Internal";
}

void cacheInterstitial(const std::string& location) {
  if (AdPlatform* p = AdPlatform::find()) at(*p, location).load();
}

bool hasInterstitial(const std::string& location) {
  AdPlatform* p = AdPlatform::find();
  const bool ready = p && at(*p, location).ready();
  if (p) p->trace(kNetwork, "ready", {{"answer", ready}});
  return ready;
}

void showInterstitial(const std::string& location) {
  if (AdPlatform* p = AdPlatform::find()) at(*p, location).show();
}

void subscribe(engine::HandleId owner, Listener listener) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  Listeners& all = p->sdkState<Listeners>("Chartboost.listeners");
  // A repeated owner has its listener replaced in place, so it keeps its turn in the order.
  for (auto& [id, l] : all)
    if (id == owner) {
      l = std::move(listener);
      return;
    }
  all.emplace_back(owner, std::move(listener));
}

}  // namespace kits::Chartboost
