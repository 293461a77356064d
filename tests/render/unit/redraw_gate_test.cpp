/*
 * One gate is asked about a run of frames and answers from what it saw on the call before, so
 * every expectation rests on the earlier calls and their order can't be changed.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/visual/mesh_renderer.h"
#include "render/redraw_gate.h"

namespace {

TEST(RedrawGateTest, WidgetsOnlyRedrawWhenWhatTheyShowChangesAndThreeDScenesAlways) {
  engine::Engine e;
  render::RedrawGate gate;
  std::vector<engine::UiDrawItem> items(1);
  items[0].text = "Play";
  const std::vector<engine::GuiItem> gui;
  EXPECT_TRUE(gate.needed(e, items, gui, 1280, 720)) << "the first frame";
  EXPECT_FALSE(gate.needed(e, items, gui, 1280, 720)) << "an idle menu";
  // Text, rect and frame size stay as they were, so the widget's state alone has to count as a
  // change.
  items[0].state = engine::WidgetState::Pressed;
  EXPECT_TRUE(gate.needed(e, items, gui, 1280, 720)) << "a button held";
  EXPECT_FALSE(gate.needed(e, items, gui, 1280, 720));
  EXPECT_TRUE(gate.needed(e, items, gui, 1024, 768)) << "resized";
  gate.invalidate();
  EXPECT_TRUE(gate.needed(e, items, gui, 1024, 768)) << "uncovered";
  e.createObject("Crate").addComponent<engine::MeshRenderer>();
  EXPECT_TRUE(gate.needed(e, items, gui, 1024, 768));
  EXPECT_TRUE(gate.needed(e, items, gui, 1024, 768)) << "3-D content moves on its own";
}

}  // namespace
