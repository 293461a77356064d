/*
 * Builds the advert objects of the menu scene and the scene-wide standard banner. buildMenuBanners
 * looks up each menu under the canvas by name and attaches the matching banner; a menu that is not
 * found just goes without one. The feed banners share one template, while the native panel is laid
 * out by hand and its widgets are handed to FB_Banner_Sq.
 */
#include "game/scenes/banner_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/ads/crosspromobanner.h"
#include "game/ads/crosspromobannerbig.h"
#include "game/ads/crosspromostart.h"
#include "game/ads/fb_banner_sq.h"
#include "game/ads/fbbanner_gameobjectscript.h"
#include "game/scenes/widget_builder.h"

namespace game {

namespace {

using engine::GameObject;

// A light plate with dark text; button captions placed on kPanel have to be recoloured to kDark to
// stay readable.
constexpr engine::Color kPanel{0.93f, 0.93f, 0.9f, 1.f};
constexpr engine::Color kDark{0.1f, 0.1f, 0.1f, 1.f};

// The feed banner's picture button and its close button, children the banner hides and shows.
template <class Banner>
Banner* feedBanner(const char* name, GameObject parent, engine::Vec2 anchor, engine::Vec2 at,
                   engine::Vec2 size, const char* caption) {
  // The banner component sits on the holder, and both buttons call it there by method name, so
  // Banner must answer to "BannerClick" and "close".
  GameObject holder = ui::widget(name, parent, anchor, at, size);
  auto* banner = holder.addComponent<Banner>();
  engine::Button* picture =
      ui::button("Picture", holder, {0.5f, 0.5f}, {0, 0}, size, caption, holder, "BannerClick");
  picture->requireComponent<engine::Image>().color = kPanel;
  // Relies on ui::button giving its object a child called "Text" that carries the caption.
  picture->gameObject().findChild("Text").requireComponent<engine::Text>().color = kDark;
  // Anchors are fractions of the parent with y growing downward: {1, 0} is the top right corner,
  // and {-28, 28} moves inward from it.
  ui::button("CloseBtn", holder, {1.f, 0.f}, {-28, 28}, {48, 48}, "x", holder, "close");
  // Banner types without a `button` member skip this at compile time, so one template serves both
  // kinds.
  if constexpr (requires { banner->button; }) banner->button = picture;
  return banner;
}

void nativePanel(GameObject parent) {
  // The batch lasts until the function returns and so spans the whole panel, including the fields
  // set on sq.
  engine::Engine::BuildBatch batch(engine::Engine::current());
  GameObject panel = ui::widget("NativeBanner", parent, {0.5f, 0.5f}, {0, 340}, {700, 240});
  panel.addComponent<engine::Image>()->color = kPanel;
  auto* sq = panel.addComponent<FB_Banner_Sq>();
  // Above the call to action; white, so the advert's icon shows in its own colours.
  GameObject icon = ui::widget("Icon", panel, {0.f, 0.f}, {30, 20}, {110, 110});
  icon.addComponent<engine::Image>()->color = {1.f, 1.f, 1.f, 1.f};
  sq->iconImage = icon;
  // The texts start empty; sq keeps references to these labels rather than finding them by name.
  sq->advertiserName = ui::label("AdvertiserName", panel, {0.f, 0.f}, {380, 50}, {440, 50}, "", 34);
  sq->advertiserName->color = kDark;
  sq->sponsored = ui::label("Sponsored", panel, {0.f, 0.f}, {380, 100}, {440, 40}, "", 24);
  sq->sponsored->color = {0.4f, 0.4f, 0.4f, 1.f};
  engine::Text* choices = ui::label("AdChoices", panel, {1.f, 0.f}, {-70, 20}, {130, 30}, "", 18);
  choices->color = {0.4f, 0.4f, 0.4f, 1.f};
  // AdChoices goes on the label's own object, not on the panel.
  sq->adChoices = choices->gameObject().addComponent<kits::AudienceNetwork::AdChoices>();
  engine::Button* cta = ui::button("CallToAction", panel, {0.5f, 1.f}, {0, -15}, {640, 70}, "");
  cta->requireComponent<engine::Image>().color = {0.2f, 0.45f, 0.9f, 1.f};
  sq->callToActionButton = cta;
}

}  // namespace

void buildStandardBanner() {
  engine::createObject("Banner").addComponent<fbbanner_gameobjectscript>();
}

void buildMenuBanners(GameObject canvas) {
  buildStandardBanner();
  if (GameObject main = canvas.findChild("MainMenu"); main.valid())
    feedBanner<crosspromobanner>("CrossPromoBanner", main, {0.5f, 0.f}, {0, 300}, {900, 60},
                                 "More games from Halvik");
  // "Settings" is the full menu; "SettingsPanel" further down is the separate pop-up.
  if (GameObject settings = canvas.findChild("Settings"); settings.valid())
    feedBanner<crosspromobannerbig>("CrossPromoBannerBig", settings, {0.5f, 0.5f}, {0, 280},
                                    {720, 300}, "");
  if (GameObject quit = canvas.findChild("ExitMenu"); quit.valid()) nativePanel(quit);
  // The maker's own interstitial, 3 s after the sound and music pop-up first opens.
  if (GameObject sound = canvas.findChild("SettingsPanel"); sound.valid())
    engine::createObject("CrossPromo", sound).addComponent<crosspromostart>();
}

}  // namespace game
