/*
 * Simulates the interstitial, banner and native banner of a social network's SDK. Each advert
 * object owns an AdSlot, and loadAd() hooks the slot's answers to the object's public callbacks
 * before loadFor() starts the load. Interstitials are shown by the slot, while the banner builds
 * its own strip and the native banner supplies texts and an icon for the game's widgets. Callbacks
 * hold weak pointers, so one that comes late finds the object gone and does nothing. The adverts
 * must therefore be owned by a shared_ptr.
 */
#include "kits/adsdk/audience_network.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_slot.h"
#include "kits/adsdk/creative_icon.h"

namespace kits::AudienceNetwork {

namespace {

struct Creative {
  const char* advertiser;
  const char* callToAction;
  const char* headline;
};

// The few adverts the simulated network serves, in turn.
constexpr Creative kCreatives[] = {
    {"Tank Brigade", "Install Now", "Tank Brigade - command your armour"},
    {"Puzzle Harbour", "Play Now", "Puzzle Harbour - 500 calm levels"},
    {"Road Rally X", "Install Now", "Road Rally X - race the desert"},
};
// Derived from the table, so a new creative joins the rotation without another change here.
constexpr int kCreativeCount = sizeof(kCreatives) / sizeof(kCreatives[0]);

// Looks at the network's present behaviour, not at the one in force when the advert loaded, so a
// scenario can switch the fault on just before the call.
void raiseInFaultMode(const char* call) {
  AdPlatform* p = AdPlatform::find();
  if (p && p->behaviour(kNetwork).fault == AdFault::Raise) {
    p->trace(kNetwork, "error", {{"call", call}, {"error", "internal error"}});
    throw AdSdkError(std::string("Facebook SDK: internal error in ") + call);
  }
}

// Loads the slot, or answers "invalid placement" later as the SDK would.
void loadFor(const std::string& placementId, AdSlot& slot) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  // A bad id never reaches the slot, so it starts no load and an advert already ready stays ready.
  // The traces are written at once but onFailed waits for later(), so the caller's loadAd()
  // returns before it hears of the failure.
  if (!isPlacementId(placementId)) {
    p->trace(kNetwork, "load", {{"placement", placementId}});
    p->trace(kNetwork, "failed", {{"error", "invalid placement id"}});
    std::weak_ptr<AdSlot> s = slot.weak_from_this();
    p->later(0.0, [s] {
      if (auto live = s.lock(); live && live->onFailed) live->onFailed("invalid placement id");
    });
    return;
  }
  slot.load();
}

// The counter lives in the platform and is shared by banners and native banners, so they take
// turns through one list. From a counter of 2 the calls return 2 and then 3 % 3 = 0.
int nextCreative() {
  AdPlatform* p = AdPlatform::find();
  if (!p) return 0;
  int& n = p->sdkState<int>("Facebook.creative");
  return n++ % kCreativeCount;
}

}  // namespace

// Accepts exactly 16 digits, an underscore and 16 digits, 33 characters in total. The cast matters
// because isdigit is undefined for negative char values.
bool isPlacementId(const std::string& id) {
  if (id.size() != 33 || id[16] != '_') return false;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i != 16 && !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  return true;
}

// ---- InterstitialAd ----

InterstitialAd::InterstitialAd(std::string placementId)
    : placementId_(std::move(placementId)), slot_(std::make_shared<AdSlot>(kNetwork, false)) {}

void InterstitialAd::loadAd() {
  // The slot calls back through these, so replacing them after loadAd still works.
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  // The ad owns the slot and the slot owns this function, so a strong pointer here would form a
  // cycle and neither would be freed.
  slot_->onLoaded = [self] {
    if (auto a = self.lock(); a && a->interstitialAdDidLoad) a->interstitialAdDidLoad();
  };
  slot_->onFailed = [self](const std::string& e) {
    if (auto a = self.lock(); a && a->interstitialAdDidFailWithError)
      a->interstitialAdDidFailWithError(e);
  };
  loadFor(placementId_, *slot_);
}

bool InterstitialAd::isValid() const {
  return slot_->ready();
}

// Passes no callback, so the game learns whether the show began but not how it ended.
bool InterstitialAd::show() {
  return slot_->show();
}

// ---- AdView ----

AdView::AdView(std::string placementId, AdSize size)
    : placementId_(std::move(placementId)),
      size_(size),
      slot_(std::make_shared<AdSlot>(kNetwork, false)) {}

AdView::~AdView() {
  // The banner's widgets go with the view that made them.
  if (view_.valid()) engine::destroy(view_);
}

void AdView::loadAd() {
  std::weak_ptr<AdView> self = weak_from_this();
  slot_->onLoaded = [self] {
    // A banner disposed while its load is running gets no more load callbacks, even if the object
    // itself is still held.
    if (auto v = self.lock(); v && !v->disposed_ && v->adViewDidLoad) v->adViewDidLoad();
  };
  slot_->onFailed = [self](const std::string& e) {
    if (auto v = self.lock(); v && !v->disposed_ && v->adViewDidFailWithError)
      v->adViewDidFailWithError(e);
  };
  loadFor(placementId_, *slot_);
}

// Draws the banner without calling the slot's show(), so the slot stays ready and the game's input
// isn't blocked by a modal layer.
bool AdView::show(AdPosition position) {
  AdPlatform* p = AdPlatform::find();
  if (!p || disposed_ || !slot_->ready()) return false;
  // A repeated call keeps the banner that is already up, at its first position, and uses no new
  // creative and logs no second impression.
  if (view_.valid()) return true;
  p->trace(kNetwork, "banner", {{"placement", placementId_}});
  const Creative& c = kCreatives[nextCreative()];
  engine::Engine::BuildBatch batch(engine::Engine::current());
  view_ = engine::createObject("FacebookBanner");
  view_.addComponent<engine::Canvas>();  // pixel units: the SDK's sizes are pixels
  engine::GameObject strip = engine::createObject("Banner", view_);
  const float h = static_cast<float>(height());
  auto* rt = strip.addComponent<engine::RectTransform>();
  // Anchors and pivot share the same y, 0 for the top and 1 for the bottom, which sets the strip
  // flush against that edge. The x anchors run from 0 to 1, so a width delta of 0 means the full
  // width.
  rt->anchorMin = {0.f, position == AdPosition::TOP ? 0.f : 1.f};
  rt->anchorMax = {1.f, position == AdPosition::TOP ? 0.f : 1.f};
  rt->pivot = {0.5f, position == AdPosition::TOP ? 0.f : 1.f};
  rt->sizeDelta = {0.f, h};
  rt->anchoredPosition = {0.f, 0.f};
  strip.addComponent<engine::Image>()->color = {0.93f, 0.94f, 0.97f, 1.f};
  std::weak_ptr<AdView> self = weak_from_this();
  strip.addComponent<engine::Button>()->setOnClick([self] {
    if (auto v = self.lock()) v->clicked();
  });
  engine::GameObject label = engine::createObject("Text", strip);
  label.addComponent<engine::RectTransform>()->stretch();
  auto* t = label.addComponent<engine::Text>();
  t->text = std::string("Ad  ") + c.headline + "  -  " + c.callToAction;
  // The text scales with the strip and is cut to a whole number: a height of 50 gives 22.
  t->fontSize = static_cast<int>(h * 0.45f);
  t->color = {0.1f, 0.15f, 0.35f, 1.f};
  t->alignment = engine::TextAlignment::MiddleCenter;
  // Put off until show() has returned, and dropped if the banner is disposed of before then.
  p->later(0.0, [self] {
    auto v = self.lock();
    if (!v || v->disposed_) return;
    if (AdPlatform* platform = AdPlatform::find()) platform->trace(kNetwork, "impression");
    if (v->adViewWillLogImpression) v->adViewWillLogImpression();
  });
  return true;
}

void AdView::clicked() {
  if (disposed_) return;
  if (AdPlatform* p = AdPlatform::find())
    p->trace(kNetwork, "click", {{"placement", placementId_}});
  if (adViewDidClick) adViewDidClick();
}

void AdView::dispose() {
  // Comes before the disposed check and before any change, so in fault mode even a repeated
  // dispose throws, and a live banner stays on screen.
  raiseInFaultMode("AdView.dispose");
  if (disposed_) return;
  disposed_ = true;
  if (AdPlatform* p = AdPlatform::find())
    p->trace(kNetwork, "dispose", {{"placement", placementId_}});
  if (view_.valid()) engine::destroy(view_);
  // Clearing the handle keeps the destructor from destroying the same object again.
  view_ = {};
}

// ---- NativeBannerAd ----

NativeBannerAd::NativeBannerAd(std::string placementId)
    : placementId_(std::move(placementId)), slot_(std::make_shared<AdSlot>(kNetwork, false)) {}

void NativeBannerAd::loadAd() {
  std::weak_ptr<NativeBannerAd> self = weak_from_this();
  slot_->onLoaded = [self] {
    auto a = self.lock();
    if (!a || a->disposed_) return;
    // Chosen once per load answer, so advertiser, call to action and icon all describe the same
    // creative. It must be set before the load callback, which is where a game is likely to read
    // them.
    a->creative_ = nextCreative();
    if (a->nativeBannerAdDidLoad) a->nativeBannerAdDidLoad();
    // The media callback comes separately and later, so the game can't count on the two arriving
    // together. The disposed check is repeated because the load callback may have disposed of the
    // ad.
    if (AdPlatform* p = AdPlatform::find())
      p->later(0.0, [self] {
        if (auto ad = self.lock(); ad && !ad->disposed_ && ad->nativeBannerAdDidDownloadMedia)
          ad->nativeBannerAdDidDownloadMedia();
      });
  };
  slot_->onFailed = [self](const std::string& e) {
    if (auto a = self.lock(); a && !a->disposed_ && a->nativeBannerAdDidFailWithError)
      a->nativeBannerAdDidFailWithError(e);
  };
  loadFor(placementId_, *slot_);
}

// Gates the text and icon getters, which return empty strings before a load has filled and after
// dispose().
bool NativeBannerAd::isValid() const {
  return !disposed_ && slot_->ready();
}

std::string NativeBannerAd::advertiserName() const {
  return isValid() ? kCreatives[creative_].advertiser : "";
}

std::string NativeBannerAd::sponsoredTranslation() const {
  return isValid() ? "Sponsored" : "";
}

std::string NativeBannerAd::callToAction() const {
  return isValid() ? kCreatives[creative_].callToAction : "";
}

std::string NativeBannerAd::iconPicture() const {
  if (!isValid()) return "";
  // Named by creative index, so adverts with the same creative share one picture in the library.
  // The name is returned even when there is no library to hold the picture.
  const std::string name = "adsdk/icon/" + std::to_string(creative_);
  // The icon is drawn once, when its name is first handed out.
  if (auto* library = engine::currentSystem<engine::PictureLibrary>())
    if (!library->find(name)) library->add(name, creativeIcon(creative_));
  return name;
}

void NativeBannerAd::registerGameObjectForInteraction(
    engine::GameObject root, const std::vector<engine::GameObject>& clickable) {
  registered_ = root;
  std::weak_ptr<NativeBannerAd> self = weak_from_this();
  for (engine::GameObject o : clickable) {
    if (!o.valid()) continue;
    // Reuses a button the game already put there, and adds a listener so that the game's own click
    // handling stays.
    auto* b = o.getComponent<engine::Button>();
    if (!b) b = o.addComponent<engine::Button>();
    b->onClick.addListener([self] {
      if (auto a = self.lock()) a->clicked();
    });
  }
  // The impression is logged inside this call, unlike the banner's, so
  // nativeBannerAdWillLogImpression must be assigned before registering.
  if (AdPlatform* p = AdPlatform::find()) {
    p->trace(kNetwork, "impression", {{"placement", placementId_}});
    if (nativeBannerAdWillLogImpression) nativeBannerAdWillLogImpression();
  }
}

void NativeBannerAd::clicked() {
  if (disposed_) return;
  if (AdPlatform* p = AdPlatform::find())
    p->trace(kNetwork, "click", {{"placement", placementId_}});
  if (nativeBannerAdDidClick) nativeBannerAdDidClick();
}

// Leaves the registered objects alone, since the game made them. Their listeners remain, but
// clicked() ignores presses once disposed_ is set.
void NativeBannerAd::dispose() {
  raiseInFaultMode("NativeBannerAd.dispose");
  if (disposed_) return;
  disposed_ = true;
  if (AdPlatform* p = AdPlatform::find())
    p->trace(kNetwork, "dispose", {{"placement", placementId_}});
}

// ---- AdChoices ----

const engine::ClassInfo& AdChoices::staticClassInfo() {
  static const auto info = engine::describeClass<AdChoices, engine::Component>(
      "AdChoices",
      [](auto& c) { c.getter("hasAd", [](const AdChoices& a) { return a.hasAd(); }); });
  return info;
}

// The label is optional: without a Text on the same object only the ad is stored. Passing null
// empties the label.
void AdChoices::setNativeBannerAd(const std::shared_ptr<NativeBannerAd>& ad) {
  ad_ = ad;
  if (auto* t = getComponent<engine::Text>()) t->text = ad ? "AdChoices" : "";
}

}  // namespace kits::AudienceNetwork
