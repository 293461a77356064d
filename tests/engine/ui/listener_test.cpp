/*
 * Checks the two kinds of listener a button's onClick holds: persistent ones, bound to an object
 * and a method by name, and callbacks added at run time. The tests click directly through click()
 * and count what each kind received, after run-time listeners are removed or replaced and after a
 * bound target has gone.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

using ListenerTest = UiFixture;

TEST_F(ListenerTest, RemoveAllListenersKeepsSceneBoundOnes) {
  GameObject gc = e.createObject("GameController");
  auto* counter = gc.addComponent<Counter>();
  Button* b = button("Retry", canvas);
  b->onClick.addPersistentListener({gc, "Counter", "Hit", std::nullopt});
  b->onClick.addPersistentListener({gc, "", "TakeInt", Arg{7}});
  int runtime = 0;
  b->onClick.addListener([&] { ++runtime; });

  b->click();
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->lastInt, 7);
  EXPECT_EQ(runtime, 1);

  b->onClick.removeAllListeners();
  b->click();
  // The bound listener fires a second time, while the run-time one stays at its single call.
  EXPECT_EQ(counter->hits, 2);
  EXPECT_EQ(runtime, 1);

  // setOnClick replaces the run-time action only.
  int a = 0, c = 0;
  b->onClick.addListener([&] { ++a; });
  // The callback that counts a is dropped before any click, so only c rises; the bound Hit still
  // makes its third call.
  b->setOnClick([&] { ++c; });
  b->click();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(counter->hits, 3);
}

TEST_F(ListenerTest, SceneBoundListenerCanSwitchObjectsAndSurvivesMissingTargets) {
  GameObject panel = e.createObject("Panel", canvas);
  GameObject gone = e.createObject("Gone");
  Button* b = button("Close", canvas);
  // Here the name "GameObject" addresses the object itself, not one of its components.
  b->onClick.addPersistentListener({panel, "GameObject", "SetActive", Arg{false}});
  b->onClick.addPersistentListener({gone, "Counter", "Hit", std::nullopt});
  b->onClick.addPersistentListener({panel, "Counter", "Hit", std::nullopt});  // no such component
  int runtime = 0;
  b->onClick.addListener([&] { ++runtime; });
  e.destroy(gone);
  e.runFrame();

  b->click();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(runtime, 1) << "a broken scene-bound listener does not stop the others";
  // The destroyed target and the absent Counter each have to leave a log event, hence at least
  // two.
  EXPECT_GE(e.trace().count("log"), 2u);
}

}  // namespace
}  // namespace uitest
