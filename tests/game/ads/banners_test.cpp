// The banners: the standard banner along the top while its holder lives, released only once
// shown; the native medium panel hidden until an advert loads; the timed cross-promotion
// interstitial.
#include <string>

#include "ads_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/picture.h"
#include "game/ads/crosspromostart.h"
#include "game/ads/fb_banner_sq.h"
#include "game/ads/fb_big_banner_game_object_script.h"
#include "game/ads/fbbanner_gameobjectscript.h"

namespace adstest {

// AdsFixture leaves each network filling after 0.5 s, which is why the tests run 0.6 s before they
// expect an answer.
struct BannerTest : AdsFixture {
  BannerTest() {
    e.loadSceneNow(e.addScene({"BannerTest", {}, [](const std::shared_ptr<void>&) {}}));
  }
  // Adding the component is enough to request a banner; the tests call loadBanner() themselves
  // only for a second load.
  game::fbbanner_gameobjectscript* holder() {
    return createObject("Holder").addComponent<game::fbbanner_gameobjectscript>();
  }
  std::size_t logs(const std::string& text) { return e.trace().count("log", {{"text", text}}); }
};

TEST_F(BannerTest, TheStandardBannerShowsAlongTheTopWhileItsHolderLives) {
  Ref<game::fbbanner_gameobjectscript> h = holder();
  seconds(0.6);
  ASSERT_TRUE(h->banner->showingad);
  GameObject strip = e.find("FacebookBanner/Banner");
  ASSERT_TRUE(strip.valid());
  const Rect r = screenRectOf(strip);
  EXPECT_EQ(r.y, 0.f);
  EXPECT_EQ(r.height, 50.f);
  EXPECT_EQ(r.width, static_cast<float>(Canvas::screenRect().width));
  frames(1);
  EXPECT_EQ(logs("Banner logged impression."), 1u);
  strip.requireComponent<Button>().click();
  EXPECT_EQ(logs("Banner clicked."), 1u);
  // The holder owns what is on screen: one frame after it goes, the view is gone and the network
  // has seen exactly one dispose.
  destroy(h->gameObject());
  frames(1);
  EXPECT_FALSE(e.find("FacebookBanner").valid());
  EXPECT_EQ(adLines("Facebook", "dispose"), 1u);
}

TEST_F(BannerTest, AHolderGoneBeforeItsBannerLoadedDisposesNothing) {
  Ref<game::fbbanner_gameobjectscript> h = holder();
  // After one frame the request is still pending, so the holder dies before its answer; the 0.6 s
  // that follow let that answer arrive with nobody to receive it.
  frames(1);
  destroy(h->gameObject());
  seconds(0.6);
  EXPECT_EQ(adLines("Facebook", "dispose"), 0u);
  EXPECT_FALSE(e.find("FacebookBanner").valid()) << "a late answer put a banner up";
}

TEST_F(BannerTest, LoadingTwiceReplacesTheShownBanner) {
  Ref<game::fbbanner_gameobjectscript> h = holder();
  seconds(0.6);
  // The shown banner is disposed inside this call: the count is already 1 with no frame run in
  // between, long before the replacement arrives.
  h->banner->loadBanner(h->gameObject());
  EXPECT_EQ(adLines("Facebook", "dispose"), 1u);
  seconds(0.6);
  // Roots are counted by name because a lookup would find one banner just as well with an old one
  // left beside it.
  int banners = 0;
  for (GameObject root : e.roots())
    banners += root.name() == "FacebookBanner" ? 1 : 0;
  EXPECT_EQ(banners, 1);
}

TEST_F(BannerTest, FailuresAreLoggedAndADisposalThatRaisesIsSwallowed) {
  set("Facebook", "nofill");
  // The holder requests on its own, so the network's mode has to be set before it is created.
  Ref<game::fbbanner_gameobjectscript> h = holder();
  seconds(0.6);
  EXPECT_EQ(logs("Banner failed to load with error: no fill"), 1u);
  EXPECT_FALSE(h->banner->showingad);
  set("Facebook", "fill");
  // A failed load does not finish the banner: the same object can load again and show.
  h->banner->loadBanner(h->gameObject());
  seconds(0.6);
  ASSERT_TRUE(h->banner->showingad);
  // Copying the current behaviour changes the fault alone and keeps latency and fill. It is set
  // once the banner is up, so the error hits the disposal and not the load.
  kits::NetworkBehaviour b = ads->behaviour("Facebook");
  b.fault = kits::AdFault::Raise;
  ads->setBehaviour("Facebook", b);
  destroy(h->gameObject());
  frames(1);
  EXPECT_EQ(adLines("Facebook", "error"), 1u);
  EXPECT_FALSE(e.find("FacebookBanner").valid()) << "the view outlived its holder";
}

TEST_F(BannerTest, TheNativePanelStaysHiddenUntilAnAdvertLoadsThenShowsIt) {
  // The trace runs on across both passes, so the counts are totals: no "destroyed" line after the
  // first pass, exactly one after the second.
  for (const char* mode : {"nofill", "fill"}) {
    set("Facebook", mode);
    Ref<game::Fb_BigBanner_gameObjectScript> big =
        createObject("Big").addComponent<game::Fb_BigBanner_gameObjectScript>();
    ASSERT_TRUE(big->banner);
    Ref<game::FB_Banner_Sq> sq = big->banner;
    EXPECT_FALSE(sq->gameObject().activeSelf());
    seconds(0.6);
    const bool fills = std::string(mode) == "fill";
    EXPECT_EQ(sq->gameObject().activeSelf(), fills) << mode;
    EXPECT_EQ(sq->showingad, fills);
    if (!fills) {
      destroy(big->gameObject());
      frames(1);
      // Only a panel whose advert loaded writes the line; one destroyed while still hidden stays
      // silent.
      EXPECT_EQ(logs("NativeAdTest was destroyed!"), 0u);
      continue;
    }
    EXPECT_FALSE(sq->advertiserName->text.empty());
    EXPECT_EQ(sq->sponsored->text, "Sponsored");
    EXPECT_FALSE(sq->callToActionButton->gameObject()
                     .findChild("Text")
                     .requireComponent<Text>()
                     .text.empty());
    EXPECT_TRUE(sq->adChoices->hasAd());
    // The icon names a picture the window can draw, not a plain square.
    const std::string icon = sq->iconImage.requireComponent<engine::Image>().picture;
    ASSERT_NE(e.system<engine::PictureLibrary>(), nullptr);
    // The lookup goes through the library by name, since a name alone would not prove that there
    // is a picture behind it.
    const engine::Picture* picture = e.requireSystem<engine::PictureLibrary>().find(icon);
    ASSERT_NE(picture, nullptr) << "no picture named " << icon;
    EXPECT_GT(picture->width, 0);
    sq->callToActionButton->click();
    EXPECT_EQ(adLines("Facebook", "click"), 1u);
    destroy(big->gameObject());
    frames(1);
    EXPECT_EQ(logs("NativeAdTest was destroyed!"), 1u);
    EXPECT_EQ(adLines("Facebook", "dispose"), 1u);
  }
}

TEST_F(BannerTest, TheCrossPromotionInterstitialShowsThreeSecondsAfterTheSceneStarts) {
  createObject("Promo").addComponent<game::crosspromostart>();
  frames(1);
  EXPECT_EQ(e.trace().count("platform", {{"method", "LoadAds"}}), 1u);
  // The first frame has already requested the advert. At 2.9 s nothing may be on screen; the next
  // 0.2 s bring the total to 3.1 s and cross the three-second mark.
  seconds(2.9);
  EXPECT_EQ(ads->onScreen(), "");
  seconds(0.2);
  EXPECT_EQ(e.trace().count("platform", {{"method", "Call"}}), 1u);
  EXPECT_EQ(ads->onScreen(), "CustomeAds");
}

}  // namespace adstest
