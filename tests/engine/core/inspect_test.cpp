/*
 * Checks the engine's access to fields and operations by name, its number formatting, its
 * transform arithmetic and its scene loading in stages. Holder and the records Lvl and Layout
 * register members under text names. The inspection tests pass paths of those names to the class
 * description, which walks from field to array element to record field and gives back text, or
 * false when a step fails. A test that needs an Engine makes its own, so no engine state passes
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

enum class Mode { A = 0, B = 1 };

struct Lvl {
  COMMANDO_RECORD(Lvl)
  std::string objective;
  int reward = 0;
  bool sniper = false;
};
const ClassInfo& Lvl::recordInfo() {
  // Built at the first call and kept for the rest of the run, so callers may hold on to the
  // returned reference.
  static const auto info = describeRecord<Lvl>("Lvl", [](auto& c) {
    // These strings are the names that paths use: {"Levels", "1", "reward"} stops resolving if one
    // is changed here alone.
    c.field("objective", &Lvl::objective);
    c.field("reward", &Lvl::reward);
    c.field("sniper", &Lvl::sniper);
  });
  return info;
}

struct Layout {
  COMMANDO_RECORD(Layout)
  GameObject LevelObj;
};
const ClassInfo& Layout::recordInfo() {
  static const auto info =
      describeRecord<Layout>("Layout", [](auto& c) { c.field("LevelObj", &Layout::LevelObj); });
  return info;
}

class Holder : public Component {
  COMMANDO_CLASS(Holder)
 public:
  std::vector<Lvl> Levels;
  std::vector<Layout> AllLevels;
  Mode mode = Mode::B;
  float f = 0.1f;
  Vec3 v{1, 2.5f, -3};
  GameObject panel;
  Ref<Holder> other;
  int got = -1;
  void SetInt(int x) { got = x; }
};
const ClassInfo& Holder::staticClassInfo() {
  // Naming Component as the base is what lets a path reach "enabled", which the read test expects
  // although Holder does not register it.
  static const auto info = describeClass<Holder, Component>("Holder", [](auto& c) {
    c.field("Levels", &Holder::Levels);
    c.field("AllLevels", &Holder::AllLevels);
    // Registered without names for its values, so Mode::B reads back as the number "1".
    c.field("mode", &Holder::mode);
    c.field("f", &Holder::f);
    c.field("v", &Holder::v);
    c.field("panel", &Holder::panel);
    c.field("other", &Holder::other);
    c.op("SetInt", &Holder::SetInt);
  });
  return info;
}

std::string read(const Holder& h, std::vector<std::string> path) {
  std::string out;
  // The third argument receives the value on success and is printed as the message on failure. The
  // check does not stop the test, so the caller still compares whatever came back.
  EXPECT_TRUE(h.classInfo().read(&h, path, out)) << out;
  return out;
}

TEST(InspectTest, FieldsReadAsTextWithNestingAndArrays) {
  Engine e;
  GameObject canvas = e.createObject("Canvas");
  GameObject panel = e.createObject("Failed", canvas);
  auto* h = e.createObject("GC").addComponent<Holder>();
  h->Levels = {{"kill 3", 100, false}, {"kill 5", 150, true}};
  h->AllLevels = {{panel}};
  h->panel = panel;
  // A path that ends at an array gives its element count, here 2, while a further index and name
  // step into one element. An object handle reads as its path from the root, Canvas/Failed, and an
  // unset reference as null.
  struct Case {
    std::vector<std::string> path;
    std::string text;
  } cases[] = {
      {{"Levels"}, "2"},
      {{"Levels", "1", "reward"}, "150"},
      {{"Levels", "1", "sniper"}, "true"},
      {{"Levels", "0", "objective"}, "kill 3"},
      {{"mode"}, "1"},
      {{"f"}, "0.1"},
      {{"v"}, "1 2.5 -3"},
      {{"panel"}, "Canvas/Failed"},
      {{"other"}, "null"},
      {{"enabled"}, "true"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(*h, c.path), c.text);
  std::string err;
  // Index 7 is past the two elements and "nope" is registered nowhere; both reads must report
  // failure.
  EXPECT_FALSE(h->classInfo().read(h, std::vector<std::string>{"Levels", "7"}, err));
  EXPECT_FALSE(h->classInfo().read(h, std::vector<std::string>{"nope"}, err));
  // Following references, also through arrays of records.
  GameObject target;
  std::size_t used = 0;
  std::vector<std::string> rest{"2"};
  const FieldInfo* f = h->classInfo().findField("AllLevels");
  // The path leaves out AllLevels, since f is already that field; the element index and the record
  // field are the two parts that used counts.
  std::vector<std::string> p{"0", "LevelObj"};
  ASSERT_TRUE(f->follow(h, p, target, used));
  EXPECT_EQ(target, panel);
  EXPECT_EQ(used, 2u);
  (void)rest;
}

TEST(InspectTest, OperationsConvertTheirArgument) {
  Engine e;
  auto* h = e.createObject("GC").addComponent<Holder>();
  std::string err;
  EXPECT_TRUE(e.callOperation(*h, "SetInt", std::string("7"), &err));
  EXPECT_EQ(h->got, 7);
  // A float is cut toward zero for an int parameter: 2.9 gives 2, not 3.
  EXPECT_TRUE(e.callOperation(*h, "SetInt", 2.9f, &err));
  EXPECT_EQ(h->got, 2);
  EXPECT_FALSE(e.callOperation(*h, "SetInt", std::string("x"), &err));
  EXPECT_FALSE(e.callOperation(*h, "Missing", Arg{}, &err));
}

// formatOneDecimal sends ties away from zero, 6.25 to 6.3, and must give 0.4 for 0.35f although
// the stored float is slightly below 0.35. formatPercent sends the exact tie 12.5 to the even 12.
TEST(FormatTest, NumberHelpers) {
  struct {
    float v;
    const char* one;
  } oneDecimal[] = {{3, "3.0"},       {6.25f, "6.3"},  {6.5f, "6.5"}, {0.35f, "0.4"},
                    {-0.05f, "-0.1"}, {9.96f, "10.0"}, {0.04f, "0.0"}};
  for (auto c : oneDecimal)
    EXPECT_EQ(formatOneDecimal(c.v), c.one) << c.v;
  EXPECT_EQ(formatOneDecimal(6.25), "6.3");
  struct {
    double fill;
    const char* pct;
  } pct[] = {{0.17, "17"}, {0.125, "12"}, {0.135, "14"}, {0.5 + 0.5 * 0.09, "55"}, {1, "100"}};
  for (auto c : pct)
    EXPECT_EQ(formatPercent(c.fill), c.pct) << c.fill;
  EXPECT_EQ(formatShortest(0.1f), "0.1");
  EXPECT_EQ(formatInt(-37), "-37");
}

TEST(TransformTest, CoordinateConventionAndReparenting) {
  Engine e;
  GameObject a = e.createObject("a");
  a.setEulerAngles({0, 90, 0});
  EXPECT_NEAR(a.forward().x, 1.f, 1e-5);  // positive yaw turns +z towards +x
  a.setEulerAngles({90, 0, 0});
  EXPECT_NEAR(a.forward().y, -1.f, 1e-5);  // positive pitch looks down
  Vec3 eul = quatToEuler(eulerToQuat({10, 20, 30}));
  EXPECT_NEAR(eul.x, 10.f, 1e-3);
  EXPECT_NEAR(eul.y, 20.f, 1e-3);
  EXPECT_NEAR(eul.z, 30.f, 1e-3);
  GameObject parent = e.createObject("p");
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  GameObject child = e.createObject("c");
  child.setPosition({10, 0, 5});
  // Re-parenting keeps the world position. Yaw 90 turns the parent's +x to world -z, and the child
  // sits 5 along world +z from the parent, so its local x becomes -5.
  child.setParent(parent);
  EXPECT_NEAR(child.position().z, 5.f, 1e-5);
  EXPECT_NEAR(child.localPosition().x, -5.f, 1e-4);
  parent.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0.f, 1e-4);
  EXPECT_NEAR(child.position().z, 5.f, 1e-4);
  // The child itself is not touched below; its version must still rise, because its world position
  // changes with the parent's.
  uint64_t v = child.transformVersion();
  parent.setPosition({1, 0, 0});
  EXPECT_GT(child.transformVersion(), v);
  a.lookAt(Vec3(0, 0, -10));
  EXPECT_NEAR(a.forward().z, -1.f, 1e-5);
}

TEST(SceneLoadTest, BackgroundLoadReportsProgressThenDone) {
  Engine e;
  e.addScene({"start", {}, [](const std::shared_ptr<void>&) {}});
  // The first function prepares data and reports progress. Its result reaches the second as an
  // untyped pointer, so the cast there must name the type made here, int.
  e.addScene({"Loading 1",
              [](const SceneProgress& p) {
                p(0.5f);
                return std::make_shared<int>(7);
              },
              [&e](const std::shared_ptr<void>& prepared) {
                e.createObject("built" + std::to_string(*static_cast<int*>(prepared.get())));
              }});
  e.loadSceneNow(0);
  AsyncLoad load = e.requestLoadAsync(1);
  EXPECT_FALSE(load.isDone());
  e.runFrame();
  // After one frame the load stands at 0.9 with the old scene still active; the next frame builds
  // the objects, switches scenes and reports 1.
  EXPECT_FLOAT_EQ(load.progress(), 0.9f);
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(e.activeSceneIndex(), 0);
  e.runFrame();
  EXPECT_TRUE(load.isDone());
  EXPECT_FLOAT_EQ(load.progress(), 1.f);
  EXPECT_EQ(e.activeSceneName(), "Loading 1");
  EXPECT_TRUE(e.find("built7").valid());
}

}  // namespace
