/*
 * Work moves through one queue: later stamps a callback with a due time and a sequence number, and
 * endOfFrame takes out those that are due and runs them. A full-screen advert goes from present,
 * which pauses the game, through readInput, which feeds it wall time, to presentationClosed, which
 * clears the screen, lifts the pause and puts the result in the same queue.
 */
#include "kits/adsdk/ad_platform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "kits/adsdk/ad_screen.h"
#include "kits/adsdk/ad_slot.h"
#include "kits/adsdk/advertisement.h"

namespace kits {

const char* adShowResultName(AdShowResult r) {
  switch (r) {
    case AdShowResult::Failed:
      return "failed";
    case AdShowResult::Skipped:
      return "skipped";
    case AdShowResult::Finished:
      return "finished";
  }
  return "failed";
}

AdPlatform::AdPlatform(AdsSettings settings) : settings_(std::move(settings)) {}

AdPlatform* AdPlatform::find() {
  return engine::currentSystem<AdPlatform>();
}

void AdPlatform::setBehaviour(const std::string& network, NetworkBehaviour b) {
  settings_.networks[network] = b;
}

// An unlisted network gets the defaults. The result is a copy, so a change to it counts once it
// goes back through setBehaviour.
NetworkBehaviour AdPlatform::behaviour(std::string_view network) const {
  auto it = settings_.networks.find(network);
  return it == settings_.networks.end() ? NetworkBehaviour{} : it->second;
}

AdPlatform::LoadTicket AdPlatform::beginLoad(std::string_view network) {
  const NetworkBehaviour b = behaviour(network);
  if (b.fault == AdFault::Raise) {
    trace(network, "error", {{"error", "internal error"}});
    throw AdSdkError(std::string(network) + " SDK: internal error");
  }
  LoadTicket t;
  t.fault = b.fault;
  t.latency = b.latency;
  // With a fill of 0.25 the load fills when the draw is below 0.25. At 1 or more no number is
  // drawn and fills keeps its default of true.
  if (b.fill <= 0.0)
    t.fills = false;
  else if (b.fill < 1.0)
    t.fills = engine::Random::value() < static_cast<float>(b.fill);
  return t;
}

double AdPlatform::now() const {
  engine::Engine* e = engine::Engine::currentOrNull();
  // Networks load outside the game, so their latency runs on while it is paused.
  return e ? e->time().wallTime : 0.0;
}

void AdPlatform::later(double delay, std::function<void()> fn) {
  pending_.push_back({now() + std::max(0.0, delay), nextSeq_++, std::move(fn)});
}

void AdPlatform::trace(std::string_view network, std::string_view action,
                       std::vector<engine::TraceField> extra) {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return;
  std::vector<engine::TraceField> fields;
  fields.reserve(extra.size() + 2);
  fields.emplace_back("network", network);
  fields.emplace_back("action", action);
  for (engine::TraceField& f : extra)
    fields.push_back(std::move(f));
  e->trace().emit("ad", std::move(fields));
}

AdSlot& AdPlatform::slot(const std::string& key, const std::string& network, bool video) {
  // network and video count on the first call for a key; later calls get the existing slot
  // whatever they pass.
  std::shared_ptr<AdSlot>& s = slots_[key];
  if (!s) s = std::make_shared<AdSlot>(network, video);
  return *s;
}

void AdPlatform::readInput() {
  if (AdScreen* s = layer_.valid() ? layer_.getComponent<AdScreen>() : nullptr)
    s->advance(engine::Engine::current().time().wallDeltaTime);
}

void AdPlatform::endOfFrame() {
  // The engine's own service loads its placements by itself once the game runs.
  if (!started_) {
    started_ = true;
    Advertisement::startUp();
  }
  // The game hears from its SDKs only while it runs.
  if (engine::Engine::current().applicationPaused()) return;
  // Only what was queued before this delivery began; callbacks may queue more for later frames.
  const double t = now();
  const uint64_t limit = nextSeq_;
  std::vector<Pending> due;
  // Due callbacks leave pending_ before they run, since one that calls later would otherwise grow
  // the vector under the loop. The small margin lets a due time that rounding puts just past now
  // still count.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.seq >= limit || p.due > t + 1e-9) return false;
    due.push_back(std::move(p));
    return true;
  });
  // Callbacks held back by a pause run by due time: one due at 10.5 and queued first runs after
  // one due at 10.2 and queued second. Equal times keep the queue order.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Pending& p : due)
    p.fn();
}

bool AdPlatform::present(AdPresentation p) {
  // The layer is tested too, so an advert torn down from outside doesn't block the next one.
  if (!onScreen_.network.empty() && layer_.valid()) {
    trace(p.network, "showfailed", {{"error", "another advert is on screen"}});
    if (p.onClosed) later(0.0, [cb = std::move(p.onClosed)] { cb(AdShowResult::Failed); });
    return false;
  }
  // p is moved from here, so the layer is built from onScreen_.
  onScreen_ = std::move(p);
  layer_ = buildAdLayer(onScreen_.network, onScreen_.video, settings_);
  engine::Engine::current().setApplicationPaused(kAdvertPause, true);
  return true;
}

bool AdPlatform::closeOnScreen() {
  AdScreen* s = layer_.valid() ? layer_.getComponent<AdScreen>() : nullptr;
  if (!s) return false;
  s->closeByPlayer();
  return true;
}

bool AdPlatform::finishOnScreen() {
  AdScreen* s = layer_.valid() ? layer_.getComponent<AdScreen>() : nullptr;
  if (!s) return false;
  // Without this step, closing a video early would report Skipped.
  s->playToEnd();
  s->closeByPlayer();
  return true;
}

void AdPlatform::presentationClosed(AdShowResult result) {
  AdPresentation closed = std::move(onScreen_);
  // A moved-from string need not be empty, and onScreen() reports an advert for as long as the
  // name isn't.
  onScreen_ = {};
  if (layer_.valid()) engine::destroy(layer_);
  layer_ = {};
  trace(closed.network, "closed", {{"result", adShowResultName(result)}});
  engine::Engine::current().setApplicationPaused(kAdvertPause, false);
  if (closed.onClosed) later(0.0, [cb = std::move(closed.onClosed), result] { cb(result); });
}

AdPlatform& installAdPlatform(engine::Engine& e, AdsSettings settings) {
  // A second call returns the platform already there and ignores its settings argument.
  if (auto* p = e.system<AdPlatform>()) return *p;
  return e.addSystem<AdPlatform>(std::move(settings));
}

}  // namespace kits
