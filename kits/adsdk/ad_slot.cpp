/*
 * Simulates one advert's load and show, including the network's fault modes. load() schedules an
 * answer that sets the ready and fault flags, and show() spends them and hands the advert to the
 * platform.
 */
#include "kits/adsdk/ad_slot.h"

namespace kits {

void AdSlot::load() {
  AdPlatform* p = AdPlatform::find();
  if (!p || ready_) return;
  p->trace(network_, "load");
  const AdPlatform::LoadTicket t = p->beginLoad(network_);
  // Raised before the silent return, so even a load that never answers makes the answers of
  // earlier loads stale.
  const uint64_t attempt = ++attempt_;
  if (t.fault == AdFault::Silent) return;
  std::weak_ptr<AdSlot> self = weak_from_this();
  auto answer = [self, attempt, t] {
    std::shared_ptr<AdSlot> s = self.lock();
    AdPlatform* platform = AdPlatform::find();
    if (!s || s->attempt_ != attempt || !platform) return;
    if (t.fills) {
      s->ready_ = true;
      s->showFails_ = t.fault == AdFault::ShowFail;
      s->twice_ = t.fault == AdFault::Twice;
      platform->trace(s->network_, "loaded");
      if (s->onLoaded) s->onLoaded();
    } else {
      platform->trace(s->network_, "failed", {{"error", "no fill"}});
      if (s->onFailed) s->onFailed("no fill");
    }
  };
  p->later(t.latency, answer);
  // Both answers carry the same attempt number, so the second also passes the check unless a new
  // load has started in between.
  if (t.fault == AdFault::Twice) p->later(t.latency, answer);
}

bool AdSlot::show(std::function<void(AdShowResult)> onClosed) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return false;
  p->trace(network_, "show");
  auto failLater = [&](const char* why) {
    p->trace(network_, "showfailed", {{"error", why}});
    if (onClosed) p->later(0.0, [cb = std::move(onClosed)] { cb(AdShowResult::Failed); });
    return false;
  };
  if (!ready_) return failLater("not ready");
  ready_ = false;
  if (showFails_) return failLater("show failed");
  // Wraps the callback to deliver the result a second time through later(), after the first call
  // has returned.
  if (twice_ && onClosed)
    onClosed = [cb = std::move(onClosed)](AdShowResult r) {
      cb(r);
      if (AdPlatform* platform = AdPlatform::find()) platform->later(0.0, [cb, r] { cb(r); });
    };
  return p->present({network_, video_, std::move(onClosed)});
}

}  // namespace kits
