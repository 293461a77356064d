/*
 * Checks the order in which the engine calls component hooks, when handles to destroyed objects
 * stop resolving, and how lookups, messages and templates treat objects. Recorder components write
 * each hook call as a line of text through a global pointer into the running fixture's list, and
 * the tests compare positions in that list. The pointer is set in SetUp and cleared in TearDown,
 * before the fixture's engine is destroyed, so hooks run by that shutdown record nothing. The last
 * test needs to hear shutdown hooks, so its component writes to a string the test owns instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Null outside a running fixture test, and note then drops what it is given.
std::vector<std::string>* gEvents = nullptr;
void note(const std::string& e) {
  if (gEvents) gEvents->push_back(e);
}

class Recorder : public Component {
  COMMANDO_CLASS(Recorder)
 public:
  std::string label;
  int updates = 0;
  void awake() override { note("awake " + label); }
  void onEnable() override { note("enable " + label); }
  void start() override { note("start " + label); }
  // Only the first update is written down, so the list stays short however many frames run; the
  // counter still goes up on each call and tells the tests how many there were.
  void update() override {
    if (updates++ == 0) note("update " + label);
  }
  void onDisable() override { note("disable " + label); }
  void onDestroy() override { note("destroy " + label); }
  void Ping() { note("ping " + label); }
};

const ClassInfo& Recorder::staticClassInfo() {
  static const auto info = describeClass<Recorder, Component>("Recorder", [](auto& c) {
    // Registering the method under its name is what lets sendMessage reach it by text.
    c.op("Ping", &Recorder::Ping);
    c.field("updates", &Recorder::updates);
  });
  return info;
}

struct LifecycleTest : ::testing::Test {
  // Declared before the engine so that it is destroyed after it.
  std::vector<std::string> events;
  Engine engine;
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  // The label is set only after addComponent returns. A test that looks for "awake x" must
  // therefore make the object where awake is held back: in a scene builder, in a template or under
  // an inactive parent.
  Recorder* make(const std::string& label, GameObject parent = {}) {
    GameObject o = engine.createObject(label, parent);
    auto* r = o.addComponent<Recorder>();
    r->label = label;
    return r;
  }
  // Gives the first match, or -1 if the event never happened. As -1 is less than any real
  // position, an order check should first assert that the earlier event is there.
  int indexOf(const std::string& e) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == e) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(LifecycleTest, SceneObjectsAllAwakeBeforeAnyStartAndStartPrecedesUpdate) {
  engine.addScene({"level", {}, [this](const std::shared_ptr<void>&) {
                     make("a");
                     make("b");
                     make("c");
                   }});
  engine.loadSceneNow(0);
  engine.runFrame();
  for (const char* l : {"a", "b", "c"}) {
    ASSERT_GE(indexOf(std::string("awake ") + l), 0);
    // Comparing all three with the start of "a", the first object made, shows that no object waits
    // for another's start before it wakes.
    EXPECT_LT(indexOf(std::string("awake ") + l), indexOf("start a"));
    EXPECT_LT(indexOf(std::string("start ") + l), indexOf(std::string("update ") + l));
  }
  // Fields set by the builder are in place when awake runs (deferred in a build batch).
  EXPECT_EQ(events.front(), "awake a");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject parent = engine.createObject("p");
  // Switched off before the child exists, so the child is inactive from its first moment and a
  // whole frame passes without waking it.
  parent.setActive(false);
  Recorder* r = make("child", parent);
  engine.runFrame();
  EXPECT_EQ(indexOf("awake child"), -1);
  EXPECT_EQ(r->updates, 0);
  // Awake runs inside this call, before any frame; start and the first update wait for the next
  // frame.
  parent.setActive(true);
  EXPECT_GE(indexOf("awake child"), 0);
  engine.runFrame();
  EXPECT_GE(indexOf("start child"), 0);
  EXPECT_EQ(r->updates, 1);
  parent.setActive(false);
  EXPECT_GE(indexOf("disable child"), 0);
  engine.runFrame();
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestroyAndAfterSceneLoad) {
  engine.addScene({"one", {}, [this](const std::shared_ptr<void>&) { make("scene"); }});
  engine.addScene({"two", {}, [](const std::shared_ptr<void>&) {}});
  engine.loadSceneNow(0);
  GameObject sceneObj = engine.find("scene");
  Ref<Recorder> sceneRef = sceneObj.getComponent<Recorder>();
  Recorder* keep = make("keeper");
  // Moves the keeper out of the scene's lifetime, so its Ref must survive the load that clears the
  // scene's own object.
  engine.dontDestroyOnLoad(keep->gameObject());
  Ref<Recorder> keepRef = keep;
  GameObject doomed = make("doomed")->gameObject();
  Ref<Recorder> doomedRef = doomed.getComponent<Recorder>();

  engine.destroy(doomed);
  EXPECT_FALSE(doomed.valid());  // marked dead at once
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(indexOf("destroy doomed"), -1);  // freed at the end of the frame
  engine.runFrame();
  EXPECT_GE(indexOf("destroy doomed"), 0);

  // Only asks for the load; the scene changes within the next frame.
  engine.requestLoad(1);
  engine.runFrame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_FALSE(sceneObj.valid());
  EXPECT_FALSE(sceneRef);
  ASSERT_TRUE(keepRef);
  EXPECT_EQ(keepRef->label, "keeper");
  EXPECT_EQ(engine.trace().count("scene", {{"name", "two"}}), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyAndChildrenFreedBeforeParents) {
  GameObject parent = make("parent")->gameObject();
  make("kid", parent);
  engine.destroy(parent, 0.5f);
  // The counts hold for a frame step between 1/70 and 1/50 of a second. At 1/60, 25 frames make
  // about 0.42 s, short of the 0.5 s delay, and 35 make about 0.58 s, past it.
  for (int i = 0; i < 25; ++i)
    engine.runFrame();
  EXPECT_TRUE(parent.valid());
  for (int i = 0; i < 10; ++i)
    engine.runFrame();
  EXPECT_FALSE(parent.valid());
  ASSERT_GE(indexOf("destroy kid"), 0);
  EXPECT_LT(indexOf("destroy kid"), indexOf("destroy parent"));
}

TEST_F(LifecycleTest, StaleHandleFromAnotherEngineNeverResolves) {
  GameObject old = make("x")->gameObject();
  Engine other;
  // A handle is resolved against the current engine, so the same handle reads dead here and alive
  // again once its own engine is made current.
  other.makeCurrent();
  other.createObject("y");
  EXPECT_FALSE(old.valid());
  engine.makeCurrent();
  EXPECT_TRUE(old.valid());
}

TEST_F(LifecycleTest, MessageWithoutReceiverIsLogged) {
  GameObject o = make("target")->gameObject();
  EXPECT_EQ(engine.sendMessage(o, "Ping"), 1);
  EXPECT_GE(indexOf("ping target"), 0);
  // The result is the number of receivers. With nobody to take the message and the last argument
  // true, it returns 0 and leaves a log line beside the message's own trace entry.
  EXPECT_EQ(engine.sendMessage(o, "ShowAd", true), 0);
  EXPECT_EQ(engine.trace().count("log", {{"text", "SendMessage ShowAd has no receiver!"}}), 1u);
  EXPECT_EQ(engine.trace().count("message", {{"name", "ShowAd"}, {"receivers", "0"}}), 1u);
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnly) {
  GameObject a = engine.createObject("Main Camera");
  a.setTag("Player");
  a.addComponent<Recorder>();
  EXPECT_EQ(engine.find("Main Camera"), a);
  EXPECT_EQ(engine.findWithTag("Player"), a);
  EXPECT_NE(engine.findObjectOfType<Recorder>(), nullptr);
  a.setActive(false);
  EXPECT_FALSE(engine.find("Main Camera").valid());
  EXPECT_FALSE(engine.findWithTag("Player").valid());
  EXPECT_EQ(engine.findObjectOfType<Recorder>(), nullptr);
  // Passing true widens the search to inactive objects.
  EXPECT_NE(engine.findObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, TemplatesBuildFreshCopies) {
  engine.registerTemplate("Tracer", [this] { return make("tracer")->gameObject(); });
  engine.registerTemplate("Spark", [this] { return make("spark")->gameObject(); });
  // Names come back in alphabetical order, not in the order they were registered.
  EXPECT_EQ(engine.templateNames(), (std::vector<std::string>{"Spark", "Tracer"}));
  GameObject a = engine.instantiate("Tracer", {1, 2, 3}, eulerToQuat({0, 90, 0}));
  GameObject b = engine.instantiate("Tracer", {0, 0, 0}, identityQuat());
  EXPECT_NE(a, b);
  EXPECT_NEAR(a.position().y, 2.f, 1e-6);
  EXPECT_NEAR(a.forward().x, 1.f, 1e-5);
  // The label is in the event although make sets it after adding the component, so instantiate
  // held awake back until then.
  EXPECT_GE(indexOf("awake tracer"), 0);
}

}  // namespace

namespace {

class ReadsOwnObjectWhenDestroyed : public engine::Component {
  COMMANDO_CLASS(ReadsOwnObjectWhenDestroyed)
 public:
  // Must be set before either hook runs, and the string must outlive the engine, because shutdown
  // calls the hooks too.
  std::string* seen = nullptr;
  void onDisable() override { *seen += gameObject().name() + " disabled;"; }
  void onDestroy() override {
    *seen += gameObject().path() + " at " + std::to_string(gameObject().position().x) + ";";
  }
};
const engine::ClassInfo& ReadsOwnObjectWhenDestroyed::staticClassInfo() {
  static const auto info = engine::describeClass<ReadsOwnObjectWhenDestroyed, engine::Component>(
      "ReadsOwnObjectWhenDestroyed", [](auto&) {});
  return info;
}

TEST(DestroyHooksTest, HooksOfADyingObjectCanStillReadIt) {
  std::string seen;
  {
    Engine e;
    GameObject parent = e.createObject("Grenade");
    parent.setPosition({2, 0, 0});
    GameObject child = e.createObject("Body", parent);
    child.addComponent<ReadsOwnObjectWhenDestroyed>()->seen = &seen;
    e.destroy(parent);
    EXPECT_FALSE(child.valid());  // others see it gone at once
    e.runFrame();
    // The path and the x of 2 both come from the parent, whose own position is 2 with the child at
    // 0 below it, so the parent must still be readable while the child's hooks run.
    EXPECT_EQ(seen, "Body disabled;Grenade/Body at 2.000000;");
    GameObject kept = e.createObject("Kept");
    kept.addComponent<ReadsOwnObjectWhenDestroyed>()->seen = &seen;
  }  // engine shutdown runs the same hooks
  EXPECT_NE(seen.find("Kept at 0.000000;"), std::string::npos);
}

}  // namespace
