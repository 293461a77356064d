// Draws the engine's widgets (the draw list of engine/ui) on ImGui's background layer and the
// immediate GUI's labels and buttons on its foreground layer, in screen pixels: texts in the UI
// font as engine/ui broke them into lines, clipped to their rects; the game's pictures composed
// from shapes, pictures made at run time from their textures (any other picture as a rectangle
// in the widget's colour); buttons with their normal, held and switched-off looks. Call between
// ImGuiLayer::beginFrame and endFrame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/immediate_gui.h"

struct ImDrawList;

namespace render {

// The part of an image rect that shows: a filled image shows fillAmount of its width from the
// left edge; anything else shows whole.
engine::Rect visibleRect(const engine::UiDrawItem& item);

// The GL texture that shows a picture name, or 0 when there is none.
using PictureTextureLookup = std::function<unsigned(const std::string& picture)>;

class UiRenderer {
 public:
  void draw(const std::vector<engine::UiDrawItem>& items, ImDrawList& background,
            const PictureTextureLookup& textures = {});
  // `held` tells whether a finger is down on the GUI button with that caption.
  void drawGui(const std::vector<engine::GuiItem>& items, ImDrawList& foreground,
               const std::function<bool(const std::string&)>& held = {});
};

}  // namespace render
