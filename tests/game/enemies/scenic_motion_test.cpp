// The scenery movers (rotators, rotors, the position pin) and the weather button row, each on a
// bare engine with a UI system for the immediate GUI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "engine/visual/particle_emitter.h"
#include "game/enemies/fix.h"
#include "game/enemies/helicopter_wings_rotation.h"
#include "game/enemies/rotate.h"
#include "game/enemies/rotate1.h"
#include "game/enemies/simple_rotation.h"
#include "game/enemies/weather_changer.h"
#include "game/gamestate/game_manager.h"
#include "game/scenes/game_statics.h"

namespace gametest {
namespace {

using namespace engine;

// Rotations are checked as speed times frames times this step: 30 frames make half a second, 60
// make one.
constexpr double kStep = 1.0 / 60.0;

// Same orientation, whatever the sign of the quaternion.
::testing::AssertionResult sameRotation(Quat a, Quat b) {
  // A quaternion and its negation are the same turn, so the dot product loses its sign. It equals
  // the cosine of half the angle between the two: the limit of 1 - 1e-5 gives a half angle near
  // 0.26 degrees, so rotations up to about half a degree apart count as equal.
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.f - 1e-5f) return ::testing::AssertionSuccess();
  // Rounding can push the dot product of two unit quaternions just above 1, where acos yields NaN;
  // the min keeps the reported angle a number.
  return ::testing::AssertionFailure()
         << "rotations differ by " << glm::degrees(2.f * std::acos(std::min(d, 1.f))) << " degrees";
}

struct ScenicMotionTest : ::testing::Test {
  Engine e;
  // Initialised from e, so it has to stay declared after it: members are built in declaration
  // order.
  UiSystem& ui = e.addSystem<UiSystem>();

  ScenicMotionTest() { e.makeCurrent(); }
  void frames(int n, double step = kStep) {
    for (int i = 0; i < n; ++i)
      e.runFrame(step);
  }
};

TEST_F(ScenicMotionTest, RotateKeepsItsTiltAndSpinsAboutTheWorldVertical) {
  GameObject o = e.createObject("Tilted");
  o.setEulerAngles({30.f, 40.f, 10.f});
  auto* r = o.addComponent<game::Rotate>();
  frames(1);
  // The baseline is taken after one frame, so whatever the component turns in its first frame is
  // left out of the 30 frames measured next.
  const Quat q1 = o.rotation();
  const Vec3 a1 = r->angle;
  EXPECT_NEAR(a1.x, 30.f, 1e-3f);
  EXPECT_NEAR(a1.z, 10.f, 1e-3f);

  frames(30);  // half a second: 50 degrees
  // The extra turn multiplies from the left, which applies it about the world's vertical. On the
  // right it would go about the object's own tilted up axis and the tilt would not survive.
  EXPECT_TRUE(sameRotation(o.rotation(), angleAxis(50.f, kUp) * q1));
  EXPECT_NEAR(r->angle.y - a1.y, 50.f, 1e-2f);
  const Vec3 tilt = o.eulerAngles();
  EXPECT_NEAR(tilt.x, 30.f, 1e-2f);
  EXPECT_NEAR(tilt.z, 10.f, 1e-2f);

  e.time().timeScale = 0.f;
  const Quat paused = o.rotation();
  frames(10);
  EXPECT_TRUE(sameRotation(o.rotation(), paused)) << "scaled time stopped, so does the spin";
}

// Both speed rotators turn against the speed's sign about one of the object's own axes.
template <class C>
void checkOwnAxisSpin(ScenicMotionTest& t, Vec3 ownAxis) {
  GameObject parent = t.e.createObject("Parent");
  parent.setEulerAngles({0.f, 0.f, 90.f});
  GameObject o = t.e.createObject("Spinner", parent);
  // The parent's quarter turn about Z leaves the Z axis where the world has it, so only this tilt
  // sets the child's own Z apart. For Y both turns matter. Without them a spin about a parent or
  // world axis would pass as well.
  o.setLocalEulerAngles({20.f, 0.f, 0.f});  // own axes differ from the world's
  auto* c = o.template addComponent<C>();
  c->speed = 90.f;
  t.frames(1);
  const Quat q1 = o.rotation();
  t.frames(60);  // one second
  // Multiplying on the right turns about the object's own axis. Speed 90 over 60 frames of 1/60 s
  // is 90 degrees, taken with the opposite sign.
  EXPECT_TRUE(sameRotation(o.rotation(), q1 * angleAxis(-90.f, ownAxis)));

  // A negative speed has to turn the positive way: -45 for one second gives +45. The 30
  // double-length frames also tell time from frame count, as a fixed step per frame would reach
  // only half the angle.
  c->speed = -45.f;
  const Quat q2 = o.rotation();
  t.frames(30, 2 * kStep);  // still one second, in longer frames
  EXPECT_TRUE(sameRotation(o.rotation(), q2 * angleAxis(45.f, ownAxis)));

  t.e.time().timeScale = 0.f;
  const Quat q3 = o.rotation();
  t.frames(10);
  EXPECT_TRUE(sameRotation(o.rotation(), q3));
}

TEST_F(ScenicMotionTest, Rotate1SpinsAboutItsOwnZ) {
  checkOwnAxisSpin<game::Rotate1>(*this, kForward);
}

TEST_F(ScenicMotionTest, SimpleRotationSpinsAboutItsOwnY) {
  checkOwnAxisSpin<game::SimpleRotation>(*this, kUp);
}

TEST_F(ScenicMotionTest, SpeedRotatorsStandStillAtTheirDefaultSpeed) {
  GameObject o = e.createObject("Still");
  o.setEulerAngles({10.f, 20.f, 30.f});
  // Taken before the components exist, unlike the baselines above, because here even the first
  // frame must not turn the object.
  const Quat q0 = o.rotation();
  o.addComponent<game::Rotate1>();
  o.addComponent<game::SimpleRotation>();
  frames(20);
  EXPECT_TRUE(sameRotation(o.rotation(), q0));
}

TEST_F(ScenicMotionTest, HelicopterRotorsStepPerFrameWhateverTheFrameTime) {
  GameObject heli = e.createObject("Heli");
  heli.setEulerAngles({0.f, 45.f, 0.f});
  auto* w = heli.addComponent<game::HelicopterWingsRotation>();
  EXPECT_EQ(w->yAxisSpeed, 100);
  EXPECT_EQ(w->xAxisSpeed, 100);
  w->HeliCopterWing1 = e.createObject("Main", heli);
  w->HeliCopterWing2 = e.createObject("Tail", heli);
  w->HeliCopterWing2.setLocalEulerAngles({0.f, 90.f, 0.f});
  // These are degrees per frame, not per second. The four frames measured below last 1, 1, 5 and 5
  // steps, yet each adds the same: 4 * 7 = 28 for the first wing and 4 * -3 = -12 for the second.
  w->yAxisSpeed = 7;
  w->xAxisSpeed = -3;
  frames(1);
  const Quat main1 = w->HeliCopterWing1.localRotation();
  const Quat tail1 = w->HeliCopterWing2.localRotation();
  frames(2, kStep);
  frames(2, 5 * kStep);
  // Despite its name, yAxisSpeed turns the first wing about its own Z, and xAxisSpeed turns the
  // second about its own X. Local rotations are compared, so the body's 45 degree heading plays no
  // part.
  EXPECT_TRUE(sameRotation(w->HeliCopterWing1.localRotation(), main1 * angleAxis(28.f, kForward)));
  EXPECT_TRUE(sameRotation(w->HeliCopterWing2.localRotation(), tail1 * angleAxis(-12.f, kRight)));
}

TEST_F(ScenicMotionTest, FixCopiesTheWorldPositionButNotTheOrientation) {
  GameObject holder = e.createObject("Holder");
  holder.setPosition({5.f, 0.f, 0.f});
  holder.setEulerAngles({0.f, 90.f, 0.f});
  GameObject anchor = e.createObject("Anchor", holder);
  anchor.setLocalPosition({0.f, 2.f, 3.f});
  GameObject pinned = e.createObject("Pinned");
  pinned.setEulerAngles({0.f, 0.f, 25.f});
  const Quat turn = pinned.rotation();
  // The component sits on a third object and moves neither itself nor its holder: gameobj1 is the
  // one that follows, gameobj2 the one followed.
  auto* f = e.createObject("Pin").addComponent<game::fix>();
  f->gameobj1 = pinned;
  f->gameobj2 = anchor;

  frames(1);
  // The holder's 90 degree heading carries the anchor's local (0, 2, 3) to (3, 2, 0), and its
  // position adds (5, 0, 0), which makes (8, 2, 0). Copying the local position would give (0, 2,
  // 3) instead.
  const Vec3 want = anchor.position();
  EXPECT_NEAR(glm::distance(want, Vec3{8.f, 2.f, 0.f}), 0.f, 1e-4f)
      << "the anchor is in world space";
  EXPECT_NEAR(glm::distance(pinned.position(), want), 0.f, 1e-4f);
  EXPECT_TRUE(sameRotation(pinned.rotation(), turn));

  // The anchor moves only through its parent here, to (2, 6, 2). The pinned object must follow in
  // the next frame, so a single copy at start-up would not do.
  holder.setPosition({-1.f, 4.f, 2.f});
  frames(1);
  EXPECT_NEAR(glm::distance(pinned.position(), anchor.position()), 0.f, 1e-4f);
  EXPECT_TRUE(sameRotation(pinned.rotation(), turn));
}

// All four effects start active and only the child of the fourth starts inactive. The constructor
// ends with a frame, so the button row has been drawn once before a test reads captions or presses
// anything.
struct WeatherChangerTest : ScenicMotionTest {
  game::WeatherChanger* w = nullptr;
  GameObject polar, polarChild;

  WeatherChangerTest() {
    w = e.createObject("Weather").addComponent<game::WeatherChanger>();
    w->effect1 = effect("Rain", ParticleKind::Rain);
    w->effect2 = effect("Snow", ParticleKind::Snow);
    w->effect3 = effect("Sand", ParticleKind::Sand);
    polar = effect("Polar", ParticleKind::Dust);
    polarChild = e.createObject("Glow", polar);
    polarChild.setActive(false);
    w->effect4 = polar;
    e.runFrame();
  }
  GameObject effect(const char* name, ParticleKind kind) {
    GameObject o = e.createObject(name);
    o.addComponent<ParticleEmitter>()->kind = kind;
    return o;
  }
  // A press is only registered by pressNext and takes effect in the frame that follows. The
  // assertion leaves this helper, not the calling test, when no button has that caption.
  void press(const std::string& caption) {
    ASSERT_TRUE(Gui::pressNext(caption)) << caption;
    e.runFrame();
  }
  std::vector<bool> shown() const {
    return {w->effect1.activeSelf(), w->effect2.activeSelf(), w->effect3.activeSelf()};
  }
};

TEST_F(WeatherChangerTest, DrawsOneRowOfFourButtonsBelowAGap) {
  EXPECT_EQ(Gui::captions(),
            (std::vector<std::string>{"Rain", "Snow", "Sand Storm", "Polar Lights"}));
  const auto& items = ui.gui().items();
  // Must stop the test on a wrong count, since the lines below index the items.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_GE(items[0].rect.y, 20.f);
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i].rect.y, items[0].rect.y) << items[i].text;
    EXPECT_GT(items[i].rect.x, items[i - 1].rect.x) << items[i].text;
  }
}

TEST_F(WeatherChangerTest, EachButtonShowsItsEffectAndHidesTheOthers) {
  struct Case {
    std::vector<std::string> presses;
    std::vector<bool> shown;
  };
  const std::vector<Case> cases = {
      {{"Rain"}, {true, false, false}},
      {{"Rain", "Rain"}, {true, false, false}},
      {{"Snow"}, {false, true, false}},
      {{"Rain", "Sand Storm"}, {false, false, true}},
      {{"Sand Storm", "Snow"}, {false, true, false}},
      {{"Rain", "Polar Lights"}, {false, false, false}},
      {{"Snow", "Polar Lights"}, {false, false, false}},
      {{"Sand Storm", "Polar Lights"}, {false, false, false}},
      {{"Polar Lights", "Rain"}, {true, false, false}},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const auto& p : c.presses)
      name += p + "; ";
    SCOPED_TRACE(name);
    // The cases share one set of effects, so each starts with all three visible. That way a single
    // press also has to prove that it hides the other two.
    for (GameObject o : {w->effect1, w->effect2, w->effect3})
      o.setActive(true);
    for (const auto& p : c.presses)
      press(p);
    EXPECT_EQ(shown(), c.shown);
  }
}

TEST_F(WeatherChangerTest, TheFourthEffectIsNeverTouched) {
  for (const char* p : {"Polar Lights", "Rain", "Snow", "Sand Storm"}) {
    press(p);
    EXPECT_TRUE(polar.activeSelf()) << p;
    EXPECT_FALSE(polarChild.activeSelf()) << p;
  }
  // Once switched off from outside, the fourth effect must stay off: neither its own button nor
  // another one brings it back.
  polar.setActive(false);
  press("Polar Lights");
  press("Rain");
  EXPECT_FALSE(polar.activeSelf());
}

// A paused, won or lost level shows its panel; the row is not drawn over it and cannot be used.
TEST_F(WeatherChangerTest, ThereIsNoRowWhileTheLevelIsPausedWonOrLost) {
  game::resetGameStatics();
  auto* gm = e.createObject("GameManager").addComponent<game::GameManager>();
  e.runFrame();
  ASSERT_EQ(game::GameManager::instance.get(), gm);
  for (const game::GameState state :
       {game::GameState::Paused, game::GameState::Failed, game::GameState::Completed}) {
    gm->gameState = state;
    // The row is rebuilt each frame, so a state change shows in the items only after a frame has
    // run.
    frames(1);
    EXPECT_TRUE(ui.gui().items().empty()) << static_cast<int>(state);
    EXPECT_FALSE(Gui::pressNext("Snow"));
    // Gives a refused press the chance to act late; all three effects must still be visible, as
    // they were from the start.
    frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << static_cast<int>(state);
  }
  // The row has to be drawn again before it can be pressed, hence the frame in between.
  gm->gameState = game::GameState::Gameplay;
  frames(1);
  press("Snow");
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  game::resetGameStatics();
}

TEST_F(WeatherChangerTest, WithoutAPressNothingChanges) {
  // One effect off and two on is a state no button produces, so any unasked change would show.
  w->effect2.setActive(false);
  frames(5);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace gametest
