// The real cutscene scene in a headless engine: skip button rules, the timed hand-over, the jump,
// the parachute, the boost and the landing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs_store.h"
#include "engine/visual/camera.h"
#include "game/content/cutscene_content.h"
#include "game/content/data_file.h"
#include "game/cutscenes/cut_scene_controller.h"
#include "game/cutscenes/removeable_script.h"
#include "game/enemies/helicopter_wings_rotation.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"

namespace gametest {
namespace {

using namespace engine;
using game::CutSceneController;
using game::RemoveableScript;

// Owns a whole engine with the game installed. Statics are reset before the install, so nothing
// from a previous test's game carries over into this one.
struct CutSceneHarness {
  Engine e;

  CutSceneHarness() {
    e.makeCurrent();
    game::resetGameStatics();
    game::installGame(e, game::GameSetup{});
  }

  // Preferences are written before the scene loads, because the controller picks its level and
  // skip button from them when it starts. A negative skip leaves the key unstored, which is how a
  // first run looks. The extra frame lets the scene start up.
  void start(int level, int skip) {
    PrefsStore::setInt("SelectedLevel", level);
    if (skip >= 0) PrefsStore::setInt("skip", skip);
    e.loadSceneNow(game::kSceneCutScene);
    e.runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      e.runFrame();
  }
  // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so 1.9 seconds is 114
  // frames even if the product comes out slightly below that.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  CutSceneController& csc() { return *e.findObjectOfType<CutSceneController>(); }
  GameObject canvasChild(const char* name) { return e.find("Canvas").findChild(name); }
  GameObject heli() { return e.findWithTag("helicop"); }
  // Up to the moment the jump button shows, then the press.
  void jump() {
    // Six frames past the hand-over at 26 seconds, when the jump button appears.
    seconds(26.1);
    ASSERT_TRUE(canvasChild("JumpBtn").activeSelf());
    csc().jumpNow();
  }
  // Also false when the object has no Animator, so a false result alone doesn't prove that the
  // parameter was cleared.
  static bool animBool(GameObject o, const char* p) {
    auto* a = o.getComponent<Animator>();
    return a && a->getBool(p);
  }
};

// The fixture is itself a harness, so tests can call its helpers directly. Fresh names the bare
// harness for tests that need a new engine for each case of a loop.
struct CutSceneTest : ::testing::Test, CutSceneHarness {
  using Fresh = CutSceneHarness;
};

// The button needs both a stored skip of 1 and a level other than 0. Level 3 shows it with skip 1
// but not on a first run, and level 0 hides it even with skip 1.
TEST(CutSceneSkipTest, SkipButtonFromTheSecondCutsceneOnForLevelsOtherThanZero) {
  struct Case {
    int level;
    int skip;  // -1: never stored, the first cutscene ever
    bool shown;
  };
  for (const Case c : {Case{0, -1, false}, Case{3, -1, false}, Case{3, 1, true}, Case{0, 1, false},
                       Case{5, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " skip " << c.skip);
    CutSceneTest::Fresh t;  // preferences start empty
    t.start(c.level, c.skip);
    EXPECT_EQ(t.canvasChild("SkipBtn").activeSelf(), c.shown);
    // Whatever was stored before, starting the cutscene stores 1, and that is what lets the next
    // one offer the button.
    EXPECT_EQ(PrefsStore::getInt("skip"), 1);
    EXPECT_EQ(t.csc().selectedLevel, c.level);
  }
}

// Skipping works in the middle of the cutscene, well before the hand-over, and the new scene is
// active after a single frame.
TEST_F(CutSceneTest, SkipLoadsThePreGameplayLoadingAtOnce) {
  start(3, 1);
  seconds(3.0);
  csc().SkipButton();
  e.runFrame();
  EXPECT_EQ(e.activeSceneName(), "Loading 1");
}

// Follows the boarding in order: the walk ends at the trigger, the door animates and the screen
// fades, then two seconds later the walker is swapped for the figure in the helicopter, the camera
// changes and the flight begins.
TEST_F(CutSceneTest, BoardingStopsAtTheTriggerAndFadesAboardTwoSecondsLater) {
  start(1, 1);
  GameObject walker = e.find("Player1");
  GameObject door = e.findWithTag("doorOpen");
  EXPECT_TRUE(animBool(walker, "idle"));
  EXPECT_TRUE(animBool(walker, "run"));
  EXPECT_FALSE(door.requireComponent<Animator>().enabled());
  int n = 0;
  // Gives the walk at most 1200 frames, or 20 seconds, so a walker that never arrives fails the
  // test instead of hanging it.
  while (animBool(walker, "run") && n++ < 20 * 60)
    e.runFrame();
  ASSERT_FALSE(animBool(walker, "run")) << "the walk never reached the trigger";
  EXPECT_TRUE(door.requireComponent<Animator>().enabled());
  EXPECT_TRUE(animBool(canvasChild("FadeImage"), "fade"));
  // Looks at 1.9 and then 2.1 seconds after the trigger, on either side of the two-second step.
  // Nothing may have changed at the first look.
  seconds(1.9);
  EXPECT_TRUE(walker.activeSelf());
  EXPECT_FALSE(animBool(csc().helicopter, "flyNow"));
  seconds(0.2);
  EXPECT_FALSE(walker.activeSelf());
  EXPECT_TRUE(csc().helicopter.findChild("Player2").activeSelf());
  EXPECT_FALSE(animBool(canvasChild("FadeImage"), "fade"));
  EXPECT_TRUE(csc().helicopterCamera.activeSelf());
  EXPECT_FALSE(e.find("StartCamera").valid());
  EXPECT_TRUE(animBool(csc().helicopter, "flyNow"));
}

// The hand-over runs on its own timer. Switching off the boarding trigger proves that it neither
// waits for the boarding nor needs anything the boarding does.
TEST_F(CutSceneTest, HandOverAt26SecondsPlacesTheJumpHelicopterAtTheLevelsPosition) {
  game::CutsceneContent content;
  std::string error;
  ASSERT_TRUE(game::loadCutsceneContent(game::dataPath("cutscene.json"), content, error)) << error;
  const int level = 7;
  start(level, 1);
  // The boarding never ends here: the flight timer does not wait for it.
  e.find("StopAgent").setActive(false);
  // One look just before 26 seconds and one just after. The fade seen here must come from the
  // flight timer, as the boarding that also fades never finished.
  seconds(25.9);
  EXPECT_FALSE(canvasChild("JumpBtn").activeSelf());
  EXPECT_FALSE(heli().valid());
  EXPECT_TRUE(animBool(canvasChild("FadeImage"), "fade"));
  seconds(0.2);
  ASSERT_TRUE(canvasChild("JumpBtn").activeSelf());
  // The walker is still showing because only the end of the boarding hides it.
  EXPECT_TRUE(e.find("Player1").activeSelf());
  EXPECT_FALSE(animBool(canvasChild("FadeImage"), "fade"));
  ASSERT_TRUE(heli().valid());
  const Vec3 at = content.jumpPositions[level].position;
  EXPECT_NEAR(glm::length(heli().position() - at), 0.f, 1e-3f);
  EXPECT_NEAR(heli().eulerAngles().y, content.jumpPositions[level].yaw, 1e-2f);
  EXPECT_TRUE(animBool(heli().child(1), "idle"));
  // The flying helicopter and both earlier cameras must be off, so that the jump helicopter's view
  // takes over.
  for (GameObject hidden : {csc().helicopter, csc().helicopterCamera, csc().camera1})
    EXPECT_FALSE(hidden.activeSelf()) << hidden.name();
  // Nobody pressed jump: the helicopter waits.
  seconds(30.0);
  EXPECT_TRUE(canvasChild("JumpBtn").activeSelf());
  EXPECT_FALSE(csc().openParachuteClick);
}

// The stored level is the player's own data; outside the positions it would leave no jump.
TEST(CutSceneSavedLevelTest, StoredLevelOutsideThePositionsJumpsAtTheNearestOne) {
  game::CutsceneContent content;
  std::string error;
  ASSERT_TRUE(game::loadCutsceneContent(game::dataPath("cutscene.json"), content, error)) << error;
  const int last = static_cast<int>(content.jumpPositions.size()) - 1;
  // Stored levels are clamped to the valid indices. With twelve positions the last is 11, so 12
  // and INT_MAX give 11, while -1 and INT_MIN give 0. The extreme values would expose arithmetic
  // that overflows before the clamp.
  for (const auto& [stored, used] : {std::pair{last + 1, last}, std::pair{INT_MAX, last},
                                     std::pair{-1, 0}, std::pair{INT_MIN, 0}}) {
    SCOPED_TRACE(testing::Message() << "stored " << stored);
    CutSceneTest::Fresh t;
    t.start(stored, 1);
    EXPECT_EQ(t.csc().selectedLevel, used);
    t.seconds(26.1);
    ASSERT_TRUE(t.heli().valid());
    EXPECT_NEAR(glm::length(t.heli().position() - content.jumpPositions[used].position), 0.f,
                1e-3f);
    EXPECT_TRUE(t.canvasChild("JumpBtn").activeSelf());
  }
}

// Follows one jump from the button press through the free fall to the automatic opening, then asks
// for a second opening, which must do nothing.
TEST_F(CutSceneTest, JumpFreeFallAndParachuteOpeningByItselfOnce) {
  start(2, 1);
  jump();
  // Child 1 of the jump helicopter is the jumper and child 2 the seated figure. Both handles are
  // taken now because the helicopter can no longer be found by its tag once the parachute opens.
  GameObject j = heli().child(1);
  GameObject seated = heli().child(2);
  EXPECT_FALSE(canvasChild("JumpBtn").activeSelf());
  EXPECT_TRUE(canvasChild("OpenParachuteBtn").activeSelf());
  e.runFrame();
  auto* body = j.getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->drag, 1.f);
  EXPECT_TRUE(j.requireComponent<RemoveableScript>().enabled());
  EXPECT_TRUE(animBool(j, "jump"));
  EXPECT_FALSE(animBool(j, "helifly"));
  // The steps after the jump are staggered: the helifly flag is set within 0.4 seconds, while the
  // seated figure is still visible then and hidden by 1.4 seconds.
  seconds(0.4);
  EXPECT_TRUE(animBool(j, "helifly"));
  EXPECT_TRUE(seated.activeSelf());
  seconds(1.0);
  EXPECT_FALSE(seated.activeSelf());
  EXPECT_TRUE(j.child(0).activeSelf());
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject().parent(), j);
  EXPECT_LT(j.position().y, heli().position().y - 1.f);  // it falls
  GameObject parachute = j.child(1);
  // Brings the time since the jump to about 21.3 seconds, still closed; 0.2 seconds later it must
  // be open. Tests that need an open parachute therefore wait 21.5 seconds.
  seconds(19.9);
  EXPECT_FALSE(csc().openParachuteClick);
  EXPECT_FALSE(parachute.activeSelf());
  seconds(0.2);
  EXPECT_TRUE(csc().openParachuteClick);
  // It shows although the jumper that carried it is hidden, because opening detaches it first.
  // Left as a child it would vanish with the jumper.
  EXPECT_TRUE(parachute.activeInHierarchy());
  EXPECT_FALSE(parachute.parent().valid());
  EXPECT_FALSE(j.activeSelf());
  EXPECT_FALSE(j.parent().valid());
  EXPECT_FALSE(e.findWithTag("helicop").valid());
  EXPECT_FALSE(canvasChild("OpenParachuteBtn").activeSelf());
  EXPECT_TRUE(canvasChild("BoostBtn").activeSelf());
  // Every phase has a camera that shows it.
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject().parent(), parachute);
  // A second opening would hide the parachute figure, the active "Flyer" by now.
  csc().parachuteController();
  seconds(1.0);
  EXPECT_TRUE(parachute.activeSelf());
}

TEST_F(CutSceneTest, OpeningEarlyLeavesNothingForTheAutomaticStep) {
  start(2, 1);
  jump();
  // Taken before opening, since the parachute then stops being a child of the jumper and this path
  // no longer leads to it.
  GameObject parachute = heli().child(1).child(1);
  seconds(5.0);
  csc().openParachuteButton();
  EXPECT_TRUE(parachute.activeSelf());
  // Raise it out of reach of the ground so it is still falling when the automatic step is due.
  parachute.setPosition(parachute.position() + Vec3(0.f, 400.f, 0.f));
  // 5 and 17 seconds make 22, past the automatic opening at about 21.5, so that step has had its
  // chance to run and must have left the open parachute alone.
  seconds(17.0);
  EXPECT_TRUE(parachute.activeSelf());
  EXPECT_EQ(e.activeSceneName(), "CutScene");
}

// Compares drag and falling speed before, during and after holding the boost button, calling the
// pointer handlers directly.
TEST_F(CutSceneTest, BoostLowersTheDragWhileHeld) {
  start(2, 1);
  jump();
  seconds(21.5);
  GameObject parachute = e.findWithTag("Flyer");
  ASSERT_TRUE(parachute.valid());
  auto* body = parachute.getComponent<Rigidbody>();
  auto* script = parachute.getComponent<RemoveableScript>();
  ASSERT_TRUE(body && script);
  seconds(0.5);
  EXPECT_FLOAT_EQ(body->drag, 1.f);
  script->OnPointerDown();
  EXPECT_TRUE(script->boost);
  // No frame has run since the press, so the handler itself must set the drag.
  EXPECT_FLOAT_EQ(body->drag, 0.3f);
  seconds(1.5);
  EXPECT_FLOAT_EQ(body->drag, 0.3f);
  // Faster than the normal drag ever lets it fall (about 9.8 units per second).
  const float boosted = -body->velocity().y;
  EXPECT_GT(boosted, 11.f);
  script->OnPointerUp();
  EXPECT_FALSE(script->boost);
  EXPECT_FLOAT_EQ(body->drag, 1.f);
  seconds(1.0);
  EXPECT_FLOAT_EQ(body->drag, 1.f);
  EXPECT_LT(-body->velocity().y, boosted - 1.f);
  // The trace must hold each message exactly once, which shows that neither handler ran a second
  // time.
  EXPECT_EQ(e.trace().count("log", {{"text", "OnPointerDown called."}}), 1u);
  EXPECT_EQ(e.trace().count("log", {{"text", "OnPointerUp called."}}), 1u);
}

// Puts a rock in the way first: touching it must not count as landing. Once it is gone, the same
// parachute falls on to the terrain and the landing takes place.
TEST_F(CutSceneTest, OnlyTheTerrainEndsTheDescent) {
  start(4, 1);
  jump();
  seconds(21.5);
  GameObject parachute = e.findWithTag("Flyer");
  ASSERT_TRUE(parachute.valid());
  GameObject rock = e.createObject("Rock");
  // Six units below leaves a short fall, and 20 by 20 units is wide enough that the parachute
  // can't miss it.
  rock.setPosition(parachute.position() - Vec3(0.f, 6.f, 0.f));
  auto* box = rock.addComponent<BoxCollider>();
  box->size = {20.f, 1.f, 20.f};
  box->isStatic = true;
  seconds(4.0);
  // Half of the rock's thickness is 0.5, so the parachute's origin rests about 0.9 above its top
  // face; 0.3 allows for settling.
  EXPECT_NEAR(parachute.position().y, rock.position().y + 1.4f, 0.3f);  // resting on the rock
  EXPECT_EQ(e.activeSceneName(), "CutScene");
  // The landed figure's Animator is switched on by a real landing, as the level zero test shows,
  // so here it must still be off.
  EXPECT_FALSE(parachute.child(0).requireComponent<Animator>().enabled());
  e.destroy(rock);
  e.runFrame();
  // A body at rest sleeps; a nudge wakes it now that the rock is gone.
  parachute.requireComponent<Rigidbody>().setVelocity({0.f, -1.f, 0.f});
  seconds(15.0);
  // The landing opened the pre-gameplay loading screen (which may have moved on since).
  EXPECT_EQ(e.trace().count("scene", {{"name", "Loading 1"}}), 1u);
}

// Level 0 ends differently: landing keeps the cutscene scene open and shows a canvas panel rather
// than loading the next screen.
TEST_F(CutSceneTest, LevelZeroLandingShowsTheCanvasPanelInstead) {
  start(0, 1);
  EXPECT_FALSE(canvasChild("SkipBtn").activeSelf());
  jump();
  seconds(21.5);
  // The figure is fetched while its parachute is still in the air, and its Animator is checked
  // after the landing.
  GameObject landed = e.findWithTag("Flyer").child(0);
  GameObject panel = e.find("Canvas").child(4);
  EXPECT_FALSE(panel.activeSelf());
  // Long enough for the rest of the descent; the scene name would have changed by now if this
  // level loaded the next screen.
  seconds(20.0);
  EXPECT_EQ(e.activeSceneName(), "CutScene");
  EXPECT_TRUE(panel.activeSelf());
  auto* anim = &landed.requireComponent<Animator>();
  EXPECT_TRUE(anim->enabled());
  EXPECT_TRUE(anim->getBool("idle"));
  EXPECT_TRUE(anim->getBool("jump"));
}

// The speeds are degrees per frame, not per second. With time stopped, three frames still turn the
// main rotor 3 x 10 = 30 degrees and the tail rotor 3 x 20 = 60.
TEST_F(CutSceneTest, RotorsTurnAFixedStepPerFrameEvenWhenPaused) {
  start(1, 1);
  auto* wings = e.findObjectOfType<game::HelicopterWingsRotation>();
  ASSERT_NE(wings, nullptr);
  wings->yAxisSpeed = 10;
  wings->xAxisSpeed = 20;
  const Quat main0 = wings->HeliCopterWing1.localRotation();
  const Quat tail0 = wings->HeliCopterWing2.localRotation();
  e.time().timeScale = 0.f;
  frames(3);
  // Multiplying by the inverse of the starting rotation leaves only the turn made since then,
  // whatever pose the rotor began in.
  const Quat mainTurn = glm::inverse(main0) * wings->HeliCopterWing1.localRotation();
  const Quat tailTurn = glm::inverse(tail0) * wings->HeliCopterWing2.localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(mainTurn)), 30.f, 0.1f);
  // The main rotor turns about its local z axis and the tail rotor about x. The absolute value
  // leaves the direction of spin open.
  EXPECT_NEAR(std::abs(glm::axis(mainTurn).z), 1.f, 1e-3f);
  EXPECT_NEAR(glm::degrees(glm::angle(tailTurn)), 60.f, 0.1f);
  EXPECT_NEAR(std::abs(glm::axis(tailTurn).x), 1.f, 1e-3f);
}

}  // namespace
}  // namespace gametest
