/*
 * Loads a native advert and fills the panel's widgets from it. A load starts from awake or from
 * another component calling loadBanner; the SDK's answer leads to didLoad, which reveals the panel
 * and sets showingad. That flag then lets onDestroy and tryToDispose release the advert.
 */
#include "game/ads/fb_banner_sq.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/ads/ads_config.h"

namespace game {

namespace AN = kits::AudienceNetwork;

const engine::ClassInfo& FB_Banner_Sq::staticClassInfo() {
  static const auto info =
      engine::describeClass<FB_Banner_Sq, engine::Component>("FB_Banner_Sq", [](auto& c) {
        c.getter("nativeBannerAd", [](const FB_Banner_Sq& b) {
          return b.nativeBannerAd ? "NativeBannerAd" : "null";
        });
        c.field("advertiserName", &FB_Banner_Sq::advertiserName);
        c.field("sponsored", &FB_Banner_Sq::sponsored);
        c.field("iconImage", &FB_Banner_Sq::iconImage);
        c.field("callToActionButton", &FB_Banner_Sq::callToActionButton);
        c.field("adChoices", &FB_Banner_Sq::adChoices);
        c.field("showingad", &FB_Banner_Sq::showingad);
        c.op("tryToDispose", &FB_Banner_Sq::tryToDispose);
      });
  return info;
}

void FB_Banner_Sq::awake() {
  // A driven instance leaves both hiding the panel and loading to its driver.
  if (!loadWhenCreated) return;
  gameObject().setActive(false);
  loadBanner(gameObject());
}

void FB_Banner_Sq::loadBanner(engine::GameObject gameobject) {
  // The previous advert is released whether or not it was shown, and an error in doing so does not
  // stop the new request.
  if (nativeBannerAd) {
    try {
      nativeBannerAd->dispose();
    } catch (const std::exception&) {
    }
  }
  nativeBannerAd = std::make_shared<AN::NativeBannerAd>(AdsConfig::FacebookAdID_Banner_medium);
  nativeBannerAd->registerGameObject(gameobject);
  engine::Ref<FB_Banner_Sq> self = this;
  // Weak, because the advert owns the callback that captures it. If loadBanner runs twice, the
  // first advert's late answer no longer equals nativeBannerAd and is ignored.
  std::weak_ptr<AN::NativeBannerAd> ad = nativeBannerAd;
  nativeBannerAd->nativeBannerAdDidLoad = [self, ad] {
    // Only the advert of the latest request, on a panel that is still there.
    if (self && self->nativeBannerAd == ad.lock()) self->didLoad();
  };
  try {
    nativeBannerAd->loadAd();
  } catch (const std::exception& e) {
    engine::log("Native banner failed to load: " + std::string(e.what()));
  }
}

// Reached only through the load callback, which has checked that nativeBannerAd is the advert that
// answered. Apart from the icon in the clickable list, each widget is tested first, so a panel may
// leave out its texts, button or AdChoices.
void FB_Banner_Sq::didLoad() {
  gameObject().setActive(true);
  std::vector<engine::GameObject> clickable{iconImage};
  if (callToActionButton) clickable.push_back(callToActionButton->gameObject());
  nativeBannerAd->registerGameObjectForInteraction(gameObject(), clickable);
  if (adChoices) adChoices->setNativeBannerAd(nativeBannerAd);
  showingad = true;
  if (advertiserName) advertiserName->text = nativeBannerAd->advertiserName();
  if (sponsored) sponsored->text = nativeBannerAd->sponsoredTranslation();
  // The label is looked up among the button's children, so the button needs a Text at or below it
  // to show the call to action.
  if (callToActionButton)
    if (auto* t = callToActionButton->gameObject().getComponentInChildren<engine::Text>())
      t->text = nativeBannerAd->callToAction();
  if (iconImage.valid())
    if (auto* img = iconImage.getComponent<engine::Image>())
      img->picture = nativeBannerAd->iconPicture();
}

// A panel that never showed an advert has nothing to release here.
void FB_Banner_Sq::onDestroy() {
  if (!showingad) return;
  tryToDispose();
  engine::log("NativeAdTest was destroyed!");
}

void FB_Banner_Sq::tryToDispose() {
  if (!showingad || !nativeBannerAd) return;
  try {
    nativeBannerAd->dispose();
  } catch (const std::exception&) {
    // Released or not, the panel no longer shows it.
  }
}

}  // namespace game
