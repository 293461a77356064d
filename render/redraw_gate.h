// Whether the window needs a new frame. A scene with 3-D content (meshes, particles, lines) is
// drawn every frame; a scene of widgets only is drawn again when what its widgets or the
// immediate GUI show has changed, or when the window was resized or uncovered, so an idle menu
// costs next to nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/immediate_gui.h"

namespace engine {
class Engine;
}

namespace render {

class RedrawGate {
 public:
  // True when the frame must be drawn; remembers what was shown.
  bool needed(const engine::Engine& e, const std::vector<engine::UiDrawItem>& items,
              const std::vector<engine::GuiItem>& gui, int width, int height);
  // The next call answers true (the window was uncovered, a screenshot wants a fresh frame).
  void invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  uint64_t shown_ = 0;
};

// A digest of everything the widgets and the GUI would draw.
uint64_t widgetDigest(const std::vector<engine::UiDrawItem>& items,
                      const std::vector<engine::GuiItem>& gui, int width, int height);

}  // namespace render
