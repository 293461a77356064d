// Draws the engine's widgets (the draw list of engine/ui) on ImGui's background layer and the
// immediate GUI's labels and buttons on its foreground layer, in screen pixels. Pictures are
// drawn as rectangles in the widget's colour (no picture files are loaded). Call between
// ImGuiLayer::beginFrame and endFrame.
#pragma once

#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/immediate_gui.h"

struct ImDrawList;

namespace render {

// The part of an image rect that shows: a filled image shows fillAmount of its width from the
// left edge; anything else shows whole.
engine::Rect visibleRect(const engine::UiDrawItem& item);

class UiRenderer {
 public:
  void draw(const std::vector<engine::UiDrawItem>& items, ImDrawList& background);
  void drawGui(const std::vector<engine::GuiItem>& items, ImDrawList& foreground);
};

}  // namespace render
