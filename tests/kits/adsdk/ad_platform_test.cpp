// The simulated advertising platform: load answers after the network's latency and only between
// frames, every fault mode, changed behaviour only for later loads, the engine service loading by
// itself, and the full-screen layer that takes all input and closes by itself or by the player.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_screen.h"
#include "kits/adsdk/ad_slot.h"
#include "kits/adsdk/advertisement.h"
#include "kits/adsdk/app_lovin.h"
#include "kits/adsdk/chartboost.h"
#include "kits/adsdk/iron_source.h"
#include "kits/touch/touch_controls_system.h"
#include "kits/touch/virtual_joystick.h"

namespace {

using namespace engine;
using kits::AdFault;
using kits::AdShowResult;

// An empty component. The Chartboost test needs it for its handle, which stands for a subscriber
// that can be destroyed.
class Listener : public Component {
  COMMANDO_CLASS(Listener)
};
const ClassInfo& Listener::staticClassInfo() {
  static const auto info = describeClass<Listener, Component>("Listener", [](auto&) {});
  return info;
}

// Sets up an engine with touch controls, the UI and the advert platform, with times short enough
// to wait out. Every network answers after half a second, so the tests wait 0.4 seconds to be too
// early and 0.6 to be past it.
struct AdPlatformTest : ::testing::Test {
  Engine e;
  kits::AdPlatform* ads = nullptr;
  AdPlatformTest() {
    // Calls such as createObject or Advertisement::show are given no engine, so this one has to be
    // current before anything else is set up.
    e.makeCurrent();
    kits::installTouchControls(e);
    e.addSystem<UiSystem>();
    kits::AdsSettings s = kits::defaultAdsSettings();
    for (auto& [name, b] : s.networks)
      b.latency = 0.5;
    // An interstitial runs 2 seconds and can be closed after 1; a video runs 3 and can be skipped
    // after 1. The waits of 1.1, 1.5, 2.1 and 3.1 seconds in the tests are chosen around these
    // values.
    s.interstitialSeconds = 2.0;
    s.closeAfterSeconds = 1.0;
    s.videoSeconds = 3.0;
    s.skipAfterSeconds = 1.0;
    ads = &kits::installAdPlatform(e, s);
  }
  // Counts 60 frames to the second and rounds to the nearest frame: 0.6 runs 36 frames, and 0.02
  // runs one.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
      e.runFrame();
  }
  // The behaviour is read, changed and written back, which keeps the network's latency. The fill
  // is not kept: a call that leaves it out sets it to 1.
  void mode(const char* network, AdFault f, double fill = 1.0) {
    kits::NetworkBehaviour b = ads->behaviour(network);
    b.fault = f;
    b.fill = fill;
    ads->setBehaviour(network, b);
  }
  // The trace is not cleared in this fixture, so the count covers the test from its start.
  std::size_t adLines(const char* network, const char* action) {
    return e.trace().count("ad", {{"network", network}, {"action", action}});
  }
};

TEST_F(AdPlatformTest, LoadsAnswerAfterTheLatencyAtTheEndOfAFrameInEveryMode) {
  struct Case {
    AdFault fault;
    double fill;
    int loaded, failed;
    bool ready, shows;
  };
  // The numbers are the expected calls of onLoaded and onFailed. A fill of 0 fails the load,
  // Silent answers nothing, Twice answers double, and ShowFail loads well but refuses to show.
  const Case cases[] = {
      {AdFault::None, 1.0, 1, 0, true, true},      {AdFault::None, 0.0, 0, 1, false, false},
      {AdFault::Silent, 1.0, 0, 0, false, false},  {AdFault::Twice, 1.0, 2, 0, true, true},
      {AdFault::ShowFail, 1.0, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    mode("AppLovin", c.fault, c.fill);
    auto slot = std::make_shared<kits::AdSlot>("AppLovin", false);
    int loaded = 0, failed = 0;
    slot->onLoaded = [&] { ++loaded; };
    slot->onFailed = [&](const std::string&) { ++failed; };
    slot->load();
    // Code that calls load must be able to finish its own work before an answer comes back.
    EXPECT_EQ(loaded + failed, 0) << "answered inside the call";
    seconds(0.4);
    EXPECT_FALSE(slot->ready()) << "ready before its latency";
    seconds(0.2);
    EXPECT_EQ(loaded, c.loaded) << kits::adFaultName(c.fault);
    EXPECT_EQ(failed, c.failed) << kits::adFaultName(c.fault);
    EXPECT_EQ(slot->ready(), c.ready) << kits::adFaultName(c.fault);
    std::vector<AdShowResult> results;
    // The return value tells whether an advert came up; how it ended arrives later through the
    // callback. A refused show is answered too, with Failed.
    EXPECT_EQ(slot->show([&](AdShowResult r) { results.push_back(r); }), c.shows);
    EXPECT_FALSE(slot->ready()) << "a show uses the advert up";
    if (c.shows) {
      EXPECT_EQ(ads->onScreen(), "AppLovin");
      // The interstitial's 2 seconds have run out after 2.1, so it closes without a touch.
      seconds(2.1);
      EXPECT_EQ(ads->onScreen(), "");
    }
    // One more frame lets the answer of a refused show arrive before the results are counted.
    e.runFrame();
    // The Twice fault doubles the answer to the show as well as the one to the load.
    ASSERT_EQ(results.size(), c.fault == AdFault::Twice ? 2u : 1u) << kits::adFaultName(c.fault);
    EXPECT_EQ(results[0], c.shows ? AdShowResult::Finished : AdShowResult::Failed);
  }
}

TEST_F(AdPlatformTest, TheFaultModeRaisesInsideTheCallAndChangesApplyToLaterLoadsOnly) {
  kits::AppLovin::initializeSdk();
  kits::AppLovin::preloadInterstitial();
  seconds(0.6);
  ASSERT_TRUE(kits::AppLovin::hasPreloadedInterstitial());
  // The advert was loaded before the fault was set, so it must still show; the next preload is the
  // first call to throw.
  mode("AppLovin", AdFault::Raise);
  EXPECT_TRUE(kits::AppLovin::hasPreloadedInterstitial()) << "the loaded advert keeps working";
  kits::AppLovin::showInterstitial();
  EXPECT_EQ(ads->onScreen(), "AppLovin");
  // The screen has to be free again, because a second advert is refused while one is up.
  ads->closeOnScreen();
  EXPECT_THROW(kits::AppLovin::preloadInterstitial(), kits::AdSdkError);
  EXPECT_EQ(adLines("AppLovin", "error"), 1u);
  // A longer latency set now holds back the next load, not the one already under way.
  mode("AppLovin", AdFault::None);
  kits::AppLovin::preloadInterstitial();
  // The load above began with a latency of 0.5 seconds. Raising it to 10 afterwards must not move
  // its answer, so 0.6 seconds are still enough.
  kits::NetworkBehaviour slow = ads->behaviour("AppLovin");
  slow.latency = 10;
  ads->setBehaviour("AppLovin", slow);
  seconds(0.6);
  EXPECT_TRUE(kits::AppLovin::hasPreloadedInterstitial());
}

TEST_F(AdPlatformTest, SdksRefuseLoadsBeforeTheirInitialisationAndBadKeys) {
  kits::IronSource::loadInterstitial();
  kits::IronSource::init("NOT-A-KEY", {kits::IronSource::kInterstitial});
  kits::IronSource::loadInterstitial();
  seconds(0.6);
  EXPECT_FALSE(kits::IronSource::isInterstitialReady());
  // The three errors are the load before init, the init with the bad key, and the load after that
  // refused init.
  EXPECT_EQ(adLines("Ironsorce", "error"), 3u);
  // A refused init does not lock the SDK: the same calls work once a key is accepted.
  kits::IronSource::init("0a1b2c3d", {kits::IronSource::kInterstitial});
  kits::IronSource::loadInterstitial();
  seconds(0.6);
  EXPECT_TRUE(kits::IronSource::isInterstitialReady());
}

TEST_F(AdPlatformTest, TheEngineServiceLoadsAtStartAndAfterEachShow) {
  // No test code asks for a load here. The first frame starts the service, and both placements are
  // ready once the latency has passed.
  e.runFrame();
  seconds(0.6);
  ASSERT_TRUE(kits::Advertisement::isReady());
  ASSERT_TRUE(kits::Advertisement::isReady(kits::Advertisement::kRewardedPlacement));
  std::vector<AdShowResult> results;
  kits::Advertisement::show(kits::Advertisement::kRewardedPlacement,
                            {[&](AdShowResult r) { results.push_back(r); }});
  EXPECT_TRUE(ads->onScreenIsVideo());
  // At 1.5 seconds the video may be skipped but has not reached its end at 3, so closing it counts
  // as Skipped. The time also exceeds the 0.5 seconds that the replacement load takes.
  seconds(1.5);
  ads->closeOnScreen();
  e.runFrame();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], AdShowResult::Skipped);
  EXPECT_TRUE(kits::Advertisement::isReady(kits::Advertisement::kRewardedPlacement))
      << "reloaded while the first was on screen";

  // A placement whose load met the fault mode raises from its queries until it loads again.
  mode("EngineAd", AdFault::Raise);
  // This show still has its loaded advert and does not throw. It starts the next load, which meets
  // the fault, and from then on the query throws.
  kits::Advertisement::show();
  EXPECT_THROW(kits::Advertisement::isReady(), kits::AdSdkError);
}

TEST_F(AdPlatformTest, AVideoFinishesOnlyWhenPlayedToItsEnd) {
  seconds(0.6);
  for (bool toEnd : {false, true}) {
    ASSERT_TRUE(kits::Advertisement::isReady(kits::Advertisement::kRewardedPlacement));
    // Failed is a result that neither way of ending should give, so a callback that never comes is
    // noticed.
    AdShowResult got = AdShowResult::Failed;
    kits::Advertisement::show(kits::Advertisement::kRewardedPlacement,
                              {[&](AdShowResult r) { got = r; }});
    if (toEnd)
      ads->finishOnScreen();
    else
      ads->closeOnScreen();
    e.runFrame();
    EXPECT_EQ(got, toEnd ? AdShowResult::Finished : AdShowResult::Skipped);
    // Each show uses up its advert, so the replacement needs its half second before the next pass
    // can begin.
    seconds(0.6);
  }
  // Headless, a video nobody touches plays to its end and closes as finished.
  AdShowResult got = AdShowResult::Failed;
  kits::Advertisement::show(kits::Advertisement::kRewardedPlacement,
                            {[&](AdShowResult r) { got = r; }});
  // A video lasts 3 seconds; 0.1 more takes it past its end.
  seconds(3.1);
  EXPECT_EQ(ads->onScreen(), "");
  EXPECT_EQ(got, AdShowResult::Finished);
}

// Lays an advert over a button that fills the canvas and a joystick that takes the whole screen.
// Neither may feel a press while the advert is up, and the button must work again afterwards.
TEST_F(AdPlatformTest, TheLayerTakesEveryPressAndShowsItsButtonsInTime) {
  GameObject canvas = createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject under = createObject("Under", canvas);
  under.addComponent<RectTransform>()->stretch();
  under.addComponent<Image>();
  int clicks = 0;
  under.addComponent<Button>()->setOnClick([&] { ++clicks; });
  auto* stick = createObject("Stick").addComponent<kits::VirtualJoystick>();
  stick->zone = kits::ScreenZone::fraction(0, 0, 1, 1);
  auto* in = e.system<InputSystem>();
  // With this off, the advert stays until the close button is pressed, as it does for a player in
  // a window.
  ads->closesByItself = false;
  seconds(0.6);
  kits::Advertisement::show();
  ASSERT_EQ(ads->onScreen(), "EngineAd");
  e.runFrame();

  std::string why;
  // The cover is tried in two ways: a click on the named object, which reports what is in the way,
  // and then a real press at a point on the screen.
  EXPECT_FALSE(e.requireSystem<UiSystem>().clickObject(under, &why));
  EXPECT_NE(why.find("AdLayer"), std::string::npos) << why;
  // The pointer and the touch go down together and come up a frame later, so the button and the
  // joystick each get the kind of input they could react to.
  in->setPointer(300, 600, true);
  in->beginTouch(300, 600);
  e.runFrame();
  in->setPointer(300, 600, false);
  in->endTouch();
  e.runFrame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(stick->touched()) << "the joystick under the advert took the finger";

  GameObject close = e.find("AdLayer").requireComponent<kits::AdScreen>().closeButton;
  ASSERT_TRUE(close.valid());
  // The button object exists from the start but stays inactive until the 1 second countdown is
  // over.
  EXPECT_FALSE(close.activeInHierarchy()) << "close shown before the countdown";
  seconds(1.1);
  EXPECT_TRUE(close.activeInHierarchy());
  // More than 4 seconds have now passed, twice the 2 that an interstitial lasts when it closes by
  // itself.
  seconds(3.0);
  EXPECT_EQ(ads->onScreen(), "EngineAd") << "in a window only the player closes it";
  ASSERT_TRUE(e.requireSystem<UiSystem>().clickObject(close, &why)) << why;
  e.runFrame();
  EXPECT_EQ(ads->onScreen(), "");
  EXPECT_FALSE(e.find("AdLayer").valid());
  // The same click that was refused before now goes through. The count of exactly one shows that
  // the earlier presses were not kept and delivered late.
  EXPECT_TRUE(e.requireSystem<UiSystem>().clickObject(under, &why)) << why;
  EXPECT_EQ(clicks, 1);
}

// Both adverts are loaded, so the second is refused because the screen is taken and not for want
// of an advert. The refusal leaves one "showfailed" line in the trace.
TEST_F(AdPlatformTest, OneAdvertAtATime) {
  kits::AppLovin::initializeSdk();
  kits::AppLovin::preloadInterstitial();
  seconds(0.6);
  kits::Advertisement::show();
  ASSERT_EQ(ads->onScreen(), "EngineAd");
  kits::AppLovin::showInterstitial();
  EXPECT_EQ(ads->onScreen(), "EngineAd");
  EXPECT_EQ(adLines("AppLovin", "showfailed"), 1u);
}

TEST_F(AdPlatformTest, AFullScreenAdvertPausesTheGameAndHoldsAnswersUntilItCloses) {
  for (const bool byPlayer : {false, true}) {
    SCOPED_TRACE(byPlayer ? "closed by the player" : "closed by itself");
    auto shown = std::make_shared<kits::AdSlot>("AppLovin", false);
    auto other = std::make_shared<kits::AdSlot>("ChartBoost", false);
    int otherLoaded = 0;
    other->onLoaded = [&] { ++otherLoaded; };
    shown->load();
    seconds(0.6);
    // This clock belongs to the game and must stand still while the advert is up. The advert
    // counts its own time, or it could never close by itself.
    const double gameClock = e.time().realtimeSinceStartup;
    std::vector<AdShowResult> results;
    ASSERT_TRUE(shown->show([&](AdShowResult r) { results.push_back(r); }));
    EXPECT_TRUE(e.applicationPaused());
    // The answer is due after 0.5 seconds, well inside the 1.5 that pass below. It must be held
    // back, not lost: the count is 0 during the advert and 1 once it has closed.
    other->load();  // its answer falls due while the advert is up
    seconds(1.5);
    EXPECT_EQ(otherLoaded, 0) << "an answer reached the paused game";
    EXPECT_EQ(e.time().realtimeSinceStartup, gameClock);
    EXPECT_EQ(ads->onScreen(), "AppLovin") << "the advert's own clock runs on";
    if (byPlayer) {
      EXPECT_TRUE(ads->closeOnScreen());
    }
    // One frame is enough after the player closes it. Without the player, 1.5 and 0.6 seconds make
    // 2.1, just past the end at 2.
    seconds(byPlayer ? 0.02 : 0.6);
    EXPECT_FALSE(e.applicationPaused());
    EXPECT_EQ(ads->onScreen(), "");
    // An interstitial closed by hand still counts as Finished; the videos in the tests above give
    // Skipped.
    EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Finished});
    EXPECT_EQ(otherLoaded, 1) << "delivered as the game resumed";
  }
  // Each of the two rounds leaves two lines, one for the pause and one for the resume.
  EXPECT_EQ(e.trace().count("pause", {{"reason", kits::kAdvertPause}}), 4u);
}

TEST_F(AdPlatformTest, ChartboostEventsReachLiveSubscribersOnce) {
  auto* a = createObject("A").addComponent<Listener>();
  auto* b = createObject("B").addComponent<Listener>();
  int cachedA = 0, cachedB = 0;
  std::string failure;
  kits::Chartboost::subscribe(a->handleId(), {[&](const std::string&) { ++cachedA; }, {}});
  // The same component subscribes a second time, and a single cached advert must still reach it
  // once.
  kits::Chartboost::subscribe(a->handleId(), {[&](const std::string&) { ++cachedA; }, {}});
  kits::Chartboost::subscribe(b->handleId(),
                              {[&](const std::string&) { ++cachedB; },
                               [&](const std::string&, kits::Chartboost::CBImpressionError err) {
                                 failure = kits::Chartboost::errorName(err);
                               }});
  // The subscriber is destroyed without unsubscribing, and a frame runs so that it is really gone
  // before the event is sent. Its callback must then stay silent, which the count of 0 confirms.
  destroy(b->gameObject());
  e.runFrame();
  kits::Chartboost::cacheInterstitial(kits::Chartboost::kDefaultLocation);
  seconds(0.6);
  EXPECT_EQ(cachedA, 1);
  EXPECT_EQ(cachedB, 0);
  EXPECT_TRUE(kits::Chartboost::hasInterstitial(kits::Chartboost::kDefaultLocation));
}

}  // namespace
