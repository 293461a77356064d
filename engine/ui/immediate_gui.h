// Immediate-mode GUI for components' onGUI(): calls lay items out top to bottom (or left to right
// inside a horizontal group) from the top-left of the screen, in pixels, across every onGUI of
// the pass. button() returns true in the pass after a press of its caption was requested
// (pressNext from a scenario, or a pointer click inside its rect of the previous pass); a request
// is used by the first button with that caption and expires at the end of the next pass.
// The items of the last finished pass stay readable for drawing until the next pass ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

struct GuiItem {
  enum class Kind { Label, Button };
  Kind kind = Kind::Label;
  std::string text;
  Rect rect;
  bool pressed = false;  // a button that returned true in that pass
};

class ImmediateGui {
 public:
  // Fixed metrics in pixels; a caption's width is its length in characters times charWidth.
  float lineHeight = 30.f;
  float charWidth = 10.f;
  float padding = 12.f;
  float spacing = 4.f;
  float fontPixels = 18.f;  // the captions' drawn size

  void beginPass();
  void endPass();
  bool inPass() const { return inPass_; }

  void beginVertical();
  void endVertical();
  void beginHorizontal();
  void endHorizontal();
  // A vertical group at a fixed screen position that takes no room in its parent.
  void beginArea(Rect area);
  void endArea();
  void space(float pixels);
  void label(std::string_view text);
  bool button(std::string_view caption);

  // Queues a press for the next pass; returns whether the last pass laid out that caption.
  bool pressNext(std::string caption);
  // Queues a press of the last pass's button under the point; false when there is none.
  bool pressAt(Vec2 screenPoint);
  // The last pass's button under the point, or "" (later buttons lie on top).
  std::string buttonAt(Vec2 screenPoint) const;

  const std::vector<GuiItem>& items() const { return last_; }
  std::vector<std::string> captions() const;  // buttons of the last pass, in order

 private:
  struct Group {
    bool horizontal = false;
    bool area = false;
    Vec2 origin{0.f};
    Vec2 cursor{0.f};
    Vec2 size{0.f};
    bool empty = true;
  };
  Rect place(Vec2 size);
  void beginGroup(bool horizontal, bool area, Vec2 at);
  void endGroup(bool horizontal, bool area, const char* what);
  bool usable(const char* what);

  bool inPass_ = false;
  std::vector<Group> groups_;
  std::vector<GuiItem> current_;
  std::vector<GuiItem> last_;
  std::vector<std::string> requests_;  // for the coming pass
  std::vector<std::string> pending_;   // being matched in this pass
};

}  // namespace engine
