/*
 * Breaks the engine's rules one at a time and compares the assertion message with the expected
 * text. The cases are functions that run on an engine of their own, with a throwing handler in
 * place so that the process survives the failure. The last test covers the other side: no message
 * while the rules hold, and the earlier handler back in place once a catcher is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "tests/engine/assert_catcher.h"

using namespace engine;

namespace {

class Marker : public Component {
  COMMANDO_CLASS(Marker)
};
// Has a field, so that a test can write through a component handle and not merely fetch it.
class Lamp : public Component {
  COMMANDO_CLASS(Lamp)
 public:
  int lit = 0;
};

// Not added to an engine here, so that requiring it fails.
class Idle : public System {};

const ClassInfo& Marker::staticClassInfo() {
  // The static is built on the first call and shared from then on. The callback is empty because
  // there are no fields to describe.
  static const auto info = describeClass<Marker, Component>("Marker", [](auto&) {});
  return info;
}
const ClassInfo& Lamp::staticClassInfo() {
  static const auto info = describeClass<Lamp, Component>("Lamp", [](auto&) {});
  return info;
}

// Each case breaks one invariant that keeps the engine from touching freed or foreign memory; the
// handler must see it (in every build) with a message that says what went wrong.
TEST(EngineAsserts, EachBrokenInvariantReachesTheHandlerWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> breakIt;
    std::string message;
  };
  const Case cases[] = {
      {"a component the object must carry",
       [](Engine& e) {
         // Placed under a parent because the message must give the whole path, "Root/Kid".
         GameObject kid = e.createObject("Kid", e.createObject("Root"));
         kid.addComponent<Lamp>();
         kid.requireComponent<Marker>();
       },
       "Root/Kid has no Marker component"},
      {"a sibling a component must have",
       [](Engine& e) { e.createObject("Solo").addComponent<Marker>()->requireComponent<Lamp>(); },
       "Solo has no Lamp component"},
      {"a null object handle", [](Engine&) { (void)GameObject().name(); },
       "null or destroyed object handle"},
      {"an object freed at the frame's end",
       [](Engine& e) {
         GameObject o = e.createObject("Gone");
         e.destroy(o);
         // Destruction is completed at the end of a frame, so this step makes the handle refer to
         // an object that is really gone.
         e.runFrame();
         o.setName("again");
       },
       "null or destroyed object handle"},
      {"a component handle past its object",
       [](Engine& e) {
         GameObject o = e.createObject("Holder");
         Ref<Lamp> lamp = o.addComponent<Lamp>();
         e.destroy(o);
         // No frame has run since destroy: the handle must already refuse access, not only once
         // the object is freed.
         lamp->lit = 1;
       },
       "null or destroyed component handle"},
      {"a component added to a destroyed object",
       [](Engine& e) {
         GameObject o = e.createObject("Doomed");
         e.destroy(o);
         o.addComponent<Lamp>();
       },
       "adding a component to a destroyed object"},
      {"a child index past the last child",
       [](Engine& e) {
         // With one child the only valid index is 0, so 1 is the first that must fail.
         GameObject p = e.createObject("Parent");
         e.createObject("Only", p);
         (void)p.child(1);
       },
       "child index out of range"},
      {"a negative child index", [](Engine& e) { (void)e.createObject("Leaf").child(-1); },
       "child index out of range"},
      {"a parent inside the object's own subtree",
       [](Engine& e) {
         // Low sits two levels below Top, so looking at the direct parent alone would miss the
         // cycle.
         GameObject top = e.createObject("Top");
         GameObject low = e.createObject("Low", e.createObject("Mid", top));
         top.setParent(low);
       },
       "an object cannot become its own descendant"},
      {"a destroyed parent",
       [](Engine& e) {
         GameObject gone = e.createObject("Gone");
         GameObject o = e.createObject("Stays");
         e.destroy(gone);
         e.runFrame();
         o.setParent(gone);
       },
       "parent is destroyed"},
      {"a system the set-up never added", [](Engine& e) { e.requireSystem<Idle>(); },
       std::string("no such system: ") + typeid(Idle).name()},
      {"a scene builder past the build list",
       [](Engine& e) {
         // Indices run from 0 to sceneCount() - 1, so the count itself is the first one outside.
         e.setSceneBuilder(e.sceneCount(), {"nowhere", {}, {}});
       },
       "no scene at that build index"},
  };
  for (const Case& c : cases) {
    // A new engine for each case, since the throw leaves the previous one in the middle of an
    // operation.
    Engine e;
    // A case that fails no assertion yields an empty string, which matches none of the messages.
    EXPECT_EQ(test::failedAssert([&] { c.breakIt(e); }), c.message) << c.what;
  }
}

TEST(EngineAsserts, TheCatcherHandsTheHandlerBackAndStaysQuietWhileInvariantsHold) {
  Engine e;
  GameObject o = e.createObject("Fine");
  o.addComponent<Lamp>();
  EXPECT_EQ(test::failedAssert([&] { o.requireComponent<Lamp>().lit = 2; }), "");
  EXPECT_EQ(o.requireComponent<Lamp>().lit, 2);
  EXPECT_EQ(o.getComponent<Marker>(), nullptr) << "the checked lookup only reads null";
  std::string seen;
  // Throws an int where the catcher throws AssertFailure, so the type of the exception tells which
  // handler ran.
  AssertHandler before = setAssertHandler([&](const char*, int, const std::string& m) {
    seen = m;
    throw 1;
  });
  { test::AssertCatcher inner; }
  EXPECT_THROW(o.requireComponent<Marker>(), int) << "the outer handler is back";
  EXPECT_EQ(seen, "Fine has no Marker component");
  // The handler refers to the local string, so it has to be replaced before the test returns.
  setAssertHandler(before);
}

}  // namespace
