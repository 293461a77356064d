/*
 * Checks the immediate-mode GUI, where a component calls Gui functions from onGUI and Gui::button
 * itself returns true when pressed. Menu counts those results. A press comes either by caption
 * through pressNext or from the pointer at a laid-out rect, and a frame must have run first so
 * that captions and rects exist. The pressed button reports it during a following frame.
 */
#include <vector>

#include "engine/ui/gui.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Menu : public Component {
  COMMANDO_CLASS(Menu)
 public:
  int play = 0, quit = 0, again = 0;
  void onGUI() override {
    Gui::beginVertical();
    Gui::label("Paused");
    Gui::space(10);
    Gui::beginHorizontal();
    if (Gui::button("Play")) ++play;
    if (Gui::button("Quit")) ++quit;
    Gui::endHorizontal();
    if (Gui::button("Play")) ++again;  // same caption twice: a press reaches the first only
    Gui::endVertical();
  }
};
const ClassInfo& Menu::staticClassInfo() {
  static const auto info = describeClass<Menu, Component>("Menu", [](auto&) {});
  return info;
}

using ImmediateGuiTest = UiFixture;

TEST_F(ImmediateGuiTest, PressNextReturnsTrueOnceForTheMatchingCaption) {
  auto* menu = e.createObject("Menu").addComponent<Menu>();
  e.runFrame();
  EXPECT_EQ(Gui::captions(), (std::vector<std::string>{"Play", "Quit", "Play"}));

  EXPECT_TRUE(Gui::pressNext("Quit"));
  // An unknown caption returns false and must not disturb the press of Quit that is already
  // waiting.
  EXPECT_FALSE(Gui::pressNext("Missing"));
  e.runFrame();
  EXPECT_EQ(menu->quit, 1);
  EXPECT_EQ(menu->play + menu->again, 0);
  EXPECT_EQ(e.trace().count("gui_button", {{"caption", "Quit"}}), 1u);
  // Two more frames show that the press was used up and does not repeat.
  e.runFrame();
  e.runFrame();
  EXPECT_EQ(menu->quit, 1);

  Gui::pressNext("Play");
  e.runFrame();
  EXPECT_EQ(menu->play, 1);
  EXPECT_EQ(menu->again, 0);
}

TEST_F(ImmediateGuiTest, LaidOutRectsTakePointerClicksOverWidgets) {
  auto* menu = e.createObject("Menu").addComponent<Menu>();
  // A widget button right under the GUI's Quit button.
  GameObject o = widget("Under", canvas, {0, 0}, {0, 0}, {400, 200});
  o.addComponent<Image>();
  int under = 0;
  o.addComponent<Button>()->setOnClick([&] { ++under; });
  e.runFrame();

  const auto& items = ui.gui().items();
  // The label and three buttons are items; the space and the groups only move what follows.
  ASSERT_EQ(items.size(), 4u);
  // label 30 high, spacing 4, space 10, spacing 4; captions 10 px a character plus 2x12 padding.
  EXPECT_EQ(items[0].rect, (Rect{0, 0, 60, 30}));
  // Each caption has four letters: 4 x 10 + 24 = 64 wide. The second button starts at 64 + 4 = 68,
  // and the last row at 44 + 30 + 4 = 78.
  EXPECT_EQ(items[1].rect, (Rect{0, 44, 64, 30}));
  EXPECT_EQ(items[2].rect, (Rect{68, 44, 64, 30}));
  EXPECT_EQ(items[3].rect, (Rect{0, 78, 64, 30}));

  pointerClick(items[2].rect.center());
  EXPECT_EQ(menu->quit, 1);
  EXPECT_EQ(under, 0) << "the GUI lies over the widgets";
  // This point is inside the 400 x 200 widget but outside all four GUI rects, so the click reaches
  // the widget.
  pointerClick({300, 150});
  EXPECT_EQ(under, 1);
}

TEST(ImmediateGuiNoSystemTest, ButtonsAreFalseWithoutAUiSystem) {
  Engine e;
  // The Gui functions take no engine argument, so this engine is made the current one before they
  // are called.
  e.makeCurrent();
  EXPECT_FALSE(Gui::pressNext("Play"));
  EXPECT_FALSE(Gui::button("Play"));
  EXPECT_TRUE(Gui::captions().empty());
}

}  // namespace
}  // namespace uitest
