// The interstitial waterfall over the simulated networks: priority order, the cross-promotion
// fallback, what a show writes, and the adapters' own rules.
#include <string>

#include "ads_fixture.h"
#include "game/ads/ads_config.h"
#include "game/ads/monotization.h"
#include "game/ads/n_chart_boost.h"
#include "game/ads/n_custom_ads.h"
#include "game/ads/n_engine_ads.h"
#include "game/ads/n_facebook_ads.h"
#include "game/ads/network_factory.h"

namespace adstest {

using game::NetworkType;

TEST_F(MediationFixture, ShowsTheFirstReadyNetworkInPriorityOrderWithoutReordering) {
  // Every network ready: each show takes the next one down the list, whatever the flag says.
  frames(1);
  // One preload serves all six shows: each show uses up its network's advert, so the next show
  // falls through to the one below it.
  mediation->LoadAd();
  seconds(0.6);
  const std::string expected[] = {"Facebook", "EngineAd",   "Ironsorce",
                                  "AppLovin", "ChartBoost", "CustomeAds"};
  bool flag = true;
  for (const std::string& network : expected) {
    // Drops what was written since the last show, so the comparison sees this show's lines alone.
    newDebug();
    game::Monotization::ShowAds(flag);
    flag = !flag;
    EXPECT_EQ(newDebug(), "\nsimple" + network + "\n##################");
    // The cross-promotion advert comes last and is left open, because the check after the loop
    // looks for it on screen.
    if (network != "CustomeAds") {
      EXPECT_EQ(ads->onScreen(), network);
      ads->closeOnScreen();
    }
    e.runFrame();
  }
  // The cross-promotion adapter counted as ready at once; its plugin had loaded, so it showed.
  EXPECT_EQ(ads->onScreen(), "CustomeAds");
  ASSERT_TRUE(game::LoadsAds::_NetWorks);
  // Showing walks the shared priority list without consuming it: after six shows it still equals
  // the configured order.
  EXPECT_EQ(std::vector<NetworkType>(game::LoadsAds::_NetWorks->begin(),
                                     game::LoadsAds::_NetWorks->end()),
            game::AdsConfig::NetWorks());
}

TEST_F(MediationFixture, NothingReadyShowsAndWritesNothing) {
  for (const std::string& n : kits::simulatedNetworkNames())
    set(n, "nofill");
  seconds(0.6);
  // LoadAd() was never called, so even the cross-promotion fallback is not ready and the show ends
  // without a line.
  game::Monotization::ShowAds(true);
  EXPECT_EQ(newDebug(), "");
  EXPECT_EQ(ads->onScreen(), "");
  EXPECT_EQ(adLines("Facebook", "show") + adLines("EngineAd", "show"), 0u);
}

TEST_F(MediationFixture, CustomAdsIsTheLastFallbackOnceRequestedEvenWhenItsPluginHasNothing) {
  for (const std::string& n : kits::simulatedNetworkNames())
    set(n, "nofill");
  mediation->LoadAd();
  seconds(0.6);
  // Ready here means only that a preload was asked for: the show is written and the plugin
  // receives its one call, yet no advert appears.
  mediation->ShowAd(false);
  EXPECT_EQ(newShows(), "simpleCustomeAds");
  EXPECT_EQ(ads->onScreen(), "") << "the plugin had no advert to display";
  EXPECT_EQ(e.trace().count("platform", {{"method", "Call"}}), 1u);
  mediation->ShowAd(false);
  EXPECT_EQ(newShows(), "") << "shown once, then not ready until the next preload";
}

TEST_F(MediationFixture, FacebookThenEngineAdAndNoNewRequestWhileOneIsReady) {
  for (const std::string& n : kits::simulatedNetworkNames())
    set(n, "nofill");
  set("Facebook", "fill");
  set("EngineAd", "fill");
  mediation->LoadAd();
  seconds(0.6);
  // The engine service loaded by itself at start-up.
  auto* facebook = game::N_FacebookAds::Instance(mediation->gameObject());
  // Kept to compare identity: a second preload must leave this very request in place while its
  // advert is waiting.
  const auto request = facebook->_facebookAd;
  ASSERT_TRUE(facebook->hasAd);
  mediation->LoadAd();
  EXPECT_EQ(facebook->_facebookAd, request) << "a second preload replaced a ready advert";
  mediation->ShowAd(true);
  EXPECT_EQ(ads->onScreen(), "Facebook");
  ads->closeOnScreen();
  e.runFrame();
  // Facebook's advert is used up and nothing was preloaded since, so the waterfall moves on to the
  // next ready network.
  mediation->ShowAd(true);
  EXPECT_EQ(ads->onScreen(), "EngineAd");
  // Read once at the end, so it proves the order of both shows as well as their names.
  EXPECT_EQ(newShows(), "simpleFacebook simpleEngineAd");
}

TEST_F(MediationFixture, OrgyAndOutOfRangeTypesFallBackToCrossPromotion) {
  // Each of these numbers has to give the same shared cross-promotion adapter, compared by
  // pointer, so a caller with a bad type still gets a working fallback.
  for (int v : {0, 5, 7, -1, 1000})
    EXPECT_EQ(game::NetworkFactory::Network(static_cast<NetworkType>(v), {}),
              game::N_CustomAds::Instance())
        << v;
  // A known type gives its own adapter, so the fallback above is not simply the answer to
  // everything.
  EXPECT_EQ(game::NetworkFactory::Network(NetworkType::Facebook, {}),
            game::N_FacebookAds::Instance({}));
}

TEST_F(MediationFixture, ChartboostEventsSetTheAdapterAndWriteDebugLines) {
  set("ChartBoost", "nofill");
  frames(1);
  mediation->LoadChartBoost();
  seconds(0.6);
  // This is the first newDebug() call, so it also proves that nothing was written before the
  // failure event.
  EXPECT_EQ(newDebug(), "\ndidFailToLoadInterstitialNoAdFound\n##################");
  // A second enable keeps one subscription: one line per event, not two.
  mediation->setEnabled(false);
  mediation->setEnabled(true);
  set("ChartBoost", "fill");
  mediation->LoadChartBoost();
  seconds(0.6);
  EXPECT_EQ(newDebug(), "\ndidCacheInterstitial\n##################");
  EXPECT_TRUE(game::N_ChartBoost::Instance()->hasAd);
  // The cached event set hasAd; the show clears it straight away, while the advert is still on
  // screen, so a second show can't count on the same advert.
  mediation->ShowChartBoost();
  EXPECT_EQ(ads->onScreen(), "ChartBoost");
  EXPECT_FALSE(game::N_ChartBoost::Instance()->hasAd);
}

TEST_F(MediationFixture, ThePriorityListingNamesEveryNetworkAndTheReadiness) {
  frames(1);
  mediation->LoadAd();
  seconds(0.6);
  // Loading may have written event lines, and the listing below is compared character for
  // character.
  newDebug();
  mediation->printQueuePeek();
  EXPECT_EQ(newDebug(),
            "\n\nFacebook\nEngineAd\nIronsorce\nAppLovin\nChartBoost\nCustomeAds\n"
            "##################\nN_CustomAds avaiable : True\n##################\n"
            "N_ChartBoost avaiable : True\n##################\n"
            "N_EngineAds avaiable : True\n##################\n"
            "Advertisement ready : True\n##################");
}

TEST_F(MediationFixture, WithoutADebugTextNothingIsWritten) {
  mediation->text = nullptr;
  mediation->Show("dropped");
  // Read through the fixture's own pointer, as the mediation's has just been cleared; with no text
  // bound the line is dropped without an error.
  EXPECT_EQ(debug->text, "");
}

}  // namespace adstest
