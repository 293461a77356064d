/*
 * Runs the two loading scenes frame by frame and compares their bar, percentage text and advert
 * messages with the engine clock. The scene tests follow one path: timed fake steps, then a real
 * load that the bar follows, then a scene change held back until the advert has closed. The tests
 * on SharedSteps call the two progress routines directly, on a bar and label made by hand, to
 * reach values and load states that are awkward to get from a real scene. SceneFlowFixture
 * supplies the engine and the helpers that advance time and read the screen.
 */
#include <string>

#include "engine/core/engine.h"
#include "game/menus/loding.h"
#include "game/menus/loding1.h"
#include "game/menus/loding2.h"
#include "game/menus/loding_progress.h"
#include "game/scenes/scene_list.h"
#include "kits/adsdk/ad_platform.h"
#include "tests/game/menus/loading_fixture.h"

namespace gametest {
namespace {

using engine::Image;
using engine::Text;

constexpr const char* kText = "Canvas/ProgressText";
constexpr const char* kBar = "Canvas/LoadingBar/Fill";

// An empty result means either no ad platform or no advert, so the loops that wait for it to
// become empty also end when no platform exists.
std::string advertOnScreen() {
  const kits::AdPlatform* ads = kits::AdPlatform::find();
  return ads ? ads->onScreen() : "";
}

// std::stoi stops at the percent sign, so "50%" gives 50.
int percentOf(const std::string& t) {
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(t.back(), '%') << t;
  return std::stoi(t);
}

struct StartupLoading : SceneFlowFixture {
  // The one frame lets the screen start, so each test begins with "0%" shown and the first LoadAd
  // already sent.
  StartupLoading() {
    e.loadSceneNow(game::kSceneStartupLoading);
    frames(1);
  }
};

TEST_F(StartupLoading, FakeStepsEveryTwoSecondsThenTheRealLoadOfTheStoryIntro) {
  EXPECT_EQ(text(kText), "0%");
  EXPECT_EQ(fill(kBar), 0.f);
  EXPECT_EQ(messages("LoadAd"), 1u);
  struct Step {
    double at;
    const char* shown;
  };
  // The times lie 0.05 s either side of each step: 1.95 s still shows 0% and 2.05 s shows 17%,
  // which puts the steps at 2 s and 4 s.
  for (Step s : {Step{1.95, "0%"}, {2.05, "17%"}, {3.95, "17%"}, {4.05, "34%"}, {5.95, "34%"}}) {
    runTo(s.at);
    EXPECT_EQ(text(kText), s.shown) << "at " << s.at << " s";
  }
  EXPECT_EQ(messages("ShowAd"), 0u);
  // The step to 51% and the start of the real load fall in one frame: the bar then follows it.
  while (messages("ShowAd") == 0u && e.time().time < 6.1)
    frames(1);
  // The loop above gives up at 6.1 s, so an advert that never comes fails here instead of hanging
  // the test.
  EXPECT_NEAR(e.time().time, 6.0, 0.02);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneStartupLoading);
  // A lower bound only, because the followed load shows 50% plus half its own progress and may
  // already have moved on.
  EXPECT_GE(percentOf(text(kText)), 50);
  EXPECT_GE(fill(kBar), 0.5f);
  // The interstitial shown there pauses the game: the story comes once it has closed.
  EXPECT_FALSE(advertOnScreen().empty());
  seconds(4.9);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneStartupLoading);
  while (!advertOnScreen().empty())
    frames(1);
  frames(1);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneStoryIntro);
  EXPECT_EQ(messages("ShowAd"), 1u);
}

TEST_F(StartupLoading, LoadDoneAtItsFirstTestLeavesTheBar) {
  runTo(2.05);
  ASSERT_EQ(text(kText), "17%");
  // A build index the list lacks reports done at once.
  e.findObjectOfType<game::loding>()->LoadLevel(99);
  // The routine looks at done before it draws; otherwise the text would have jumped to 50%.
  EXPECT_EQ(text(kText), "17%");
  EXPECT_FLOAT_EQ(fill(kBar), 0.17f);
  frames(2);
  EXPECT_EQ(text(kText), "17%");
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneStartupLoading);
}

TEST_F(StartupLoading, LoadLevelRunsBesideTheFakeProgress) {
  runTo(1.0);
  e.findObjectOfType<game::loding>()->LoadLevel(game::kSceneMenu);
  // No frame runs between the call and this check, so LoadLevel itself must draw the first
  // followed value. At 1 s the fake progress has not made a step yet.
  EXPECT_GE(percentOf(text(kText)), 50);
  frames(2);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
}

TEST_F(StartupLoading, ClassTableNamesItsFieldsAndOperations) {
  const engine::ClassInfo& info = game::loding::staticClassInfo();
  EXPECT_EQ(info.name, "loding");
  // The compiler does not check names given as strings, so the spelling here has to follow the
  // class table.
  for (const char* op : {"Delay", "LoadAsynchronouly", "LoadLevel"})
    EXPECT_NE(info.findOp(op), nullptr) << op;
  for (const char* op : {"Delay", "LoadAsynchronouly", "LoadLevel"})
    EXPECT_NE(game::loding1::staticClassInfo().findOp(op), nullptr) << op;
  EXPECT_NE(game::loding2::staticClassInfo().findOp("skip"), nullptr);
}

// Stands in for the advert mediation on "Main Camera": notes the percentage text at each request.
class AdsProbe : public engine::Component {
  COMMANDO_CLASS(AdsProbe)
 public:
  // Tells a LoadAd that never arrived from one that arrived while the text was still empty, which
  // is the result expected at start-up.
  std::string textAtLoadAd = "<none>";
  void LoadAd() { textAtLoadAd = engine::find(kText).requireComponent<Text>().text; }
};
const engine::ClassInfo& AdsProbe::staticClassInfo() {
  static const auto info = engine::describeClass<AdsProbe, engine::Component>(
      "AdsProbe", [](auto& c) { c.op("LoadAd", &AdsProbe::LoadAd); });
  return info;
}

TEST(LoadingScreenStart, StartUpAsksForTheAdvertBeforeTheTextPreGameplayAfter) {
  for (auto [scene, textAtLoadAd] :
       {std::pair{game::kSceneStartupLoading, ""}, {game::kScenePreGameplayLoading, "0%"}}) {
    // Game statics outlive the engine of each pass, so they are reset before and after it.
    game::resetGameStatics();
    engine::Engine e;
    e.makeCurrent();
    game::installGame(e, game::GameSetup{});
    e.loadSceneNow(scene);
    // Added before the first frame, so the probe is in place when the screen starts and sends its
    // request.
    auto* probe = e.find("Main Camera").addComponent<AdsProbe>();
    e.runFrame();
    EXPECT_EQ(probe->textAtLoadAd, textAtLoadAd) << "scene " << scene;
    EXPECT_EQ(e.find(kText).requireComponent<Text>().text, "0%");
    game::resetGameStatics();
  }
}

struct PreGameplayLoading : SceneFlowFixture {
  PreGameplayLoading() {
    e.loadSceneNow(game::kScenePreGameplayLoading);
    frames(1);
  }
};

TEST_F(PreGameplayLoading, ThirdStepAtThreeSecondsThenTheGameplayScene) {
  EXPECT_EQ(text(kText), "0%");
  EXPECT_EQ(messages("LoadAd"), 1u);
  // Same 17-point steps as at start-up, but one second apart.
  for (auto [at, shown] : {std::pair{0.95, "0%"}, {1.05, "17%"}, {2.05, "34%"}, {2.95, "34%"}}) {
    runTo(at);
    EXPECT_EQ(text(kText), shown) << "at " << at << " s";
  }
  while (messages("ShowAd") == 0u && e.time().time < 3.1)
    frames(1);
  EXPECT_NEAR(e.time().time, 3.0, 0.02);
  EXPECT_GE(percentOf(text(kText)), 50);
  EXPECT_FALSE(advertOnScreen().empty());
  while (!advertOnScreen().empty())
    frames(1);
  EXPECT_EQ(e.activeSceneIndex(), game::kScenePreGameplayLoading) << "not under the advert";
  frames(1);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneGameplay);
}

TEST_F(PreGameplayLoading, SkipOpensTheMenuScene) {
  runTo(1.5);
  e.find("Canvas/SkipBtn").requireComponent<game::loding2>().skip();
  frames(1);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  // Runs on past the 3 s mark, where the skipped screen would have gone on to gameplay, to show
  // that its progress ended with it.
  frames(180);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
}

// A bare host for the shared steps, with a bar that starts where a test puts it.
class Host : public engine::Component {
  COMMANDO_CLASS(Host)
};
const engine::ClassInfo& Host::staticClassInfo() {
  static const auto info = engine::describeClass<Host, engine::Component>("Host", [](auto&) {});
  return info;
}

struct SharedSteps : SceneFlowFixture {
  Host* host = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
  SharedSteps() {
    e.loadSceneNow(game::kSceneMenu);  // an empty scene
    engine::GameObject o = e.createObject("Screen");
    host = o.addComponent<Host>();
    bar = o.addComponent<Image>();
    label = o.addComponent<Text>();
  }
};

TEST_F(SharedSteps, ThreeStepsFromTheBarsValueEndWithTheTextOfTheLast) {
  struct Case {
    float startFill;
    const char* last;
  };
  // From an empty bar 51%; a bar the scene left full stays at 100%.
  for (Case c : {Case{0.f, "51%"}, {0.25f, "76%"}, {1.f, "100%"}}) {
    bar->setFillAmount(c.startFill);
    std::string atEnd;
    double endTime = -1;
    double begin = e.time().time;
    // The callback refers to locals of this loop pass, so the routine must finish inside it: it
    // ends at about 3 s and runTo goes on to 3.5 s. Each step adds 0.17, so 0.25 ends at 0.76,
    // while 1 stays at the bar's limit. The initial -1 makes a callback that never ran fail the
    // time check.
    host->startRoutine(game::lodingFakeProgress(bar, label, 1.f, [&] {
      atEnd = label->text;
      endTime = e.time().time - begin;
    }));
    runTo(begin + 3.5);
    EXPECT_EQ(atEnd, c.last) << c.startFill;
    EXPECT_NEAR(endTime, 3.0, 0.02) << c.startFill;
  }
}

TEST_F(SharedSteps, FollowedLoadShowsHalfPlusHalfItsProgress) {
  // The test keeps a share of the state that the routine reads, and so plays the part of the
  // loader.
  auto state = std::make_shared<engine::AsyncLoadState>();
  bar->setFillAmount(0.51f);
  label->text = "51%";
  host->startRoutine(game::lodingFollowLoad(bar, label, engine::AsyncLoad(state)));
  // Steps back one percent as the real load begins at 0.
  EXPECT_EQ(label->text, "50%");
  state->progress = 0.25f;
  frames(1);
  EXPECT_EQ(label->text, "62%");  // 0.625, half to even
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.625f);
  state->done = true;
  // Done is tested before progress is drawn, so the full value never reaches the label.
  state->progress = 1.f;
  frames(1);
  EXPECT_EQ(label->text, "62%");
  // With progress at 1, a routine still running would now write 100%.
  state->done = false;
  frames(1);
  EXPECT_EQ(label->text, "62%") << "the routine ended at done";
}

TEST_F(SharedSteps, LoadDoneAtTheFirstTestTouchesNothing) {
  auto state = std::make_shared<engine::AsyncLoadState>();
  state->done = true;
  // A followed load never draws below one half, so 0.3 and "x" would show any write.
  bar->setFillAmount(0.3f);
  label->text = "x";
  host->startRoutine(game::lodingFollowLoad(bar, label, engine::AsyncLoad(state)));
  frames(2);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
  EXPECT_EQ(label->text, "x");
}

}  // namespace
}  // namespace gametest
