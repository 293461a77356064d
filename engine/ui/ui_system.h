// Delivers pointer and touch input to widgets and runs the immediate GUI pass. In uiEvents()
// (before the GUI pass) a press and a release over the same button clicks it; a press on a
// slider sets its value from the x position and dragging keeps following. The immediate GUI lies
// over every widget: a click on one of its buttons reaches no widget below.
#pragma once

#include <map>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

class Selectable;

class UiSystem : public System {
 public:
  void uiEvents() override;
  void beginGui() override { gui_.beginPass(); }
  void endGui() override { gui_.endPass(); }
  void beforeSceneUnload() override { presses_.clear(); }

  // A pointer click at the centre of the object's button, now, through the same hit test.
  // False (and nothing clicked) when the button does not get it; `why` then says why, e.g.
  // "covered by Canvas/FailedPanel" or "not interactable".
  bool clickObject(GameObject object, std::string* why = nullptr);
  // Press and release at a screen point, now: a widget click or an immediate GUI press.
  // Returns whether anything took it.
  bool clickAt(Vec2 screenPoint);

  // While the modal root lives, pointer presses reach only widgets under it and no immediate GUI
  // button (a full-screen advert over the game). A null root ends it.
  void setModal(GameObject root) { modal_ = root; }
  bool hasModal() const { return modal_.valid(); }

  // Whether a pointer or finger that went down on this Button or Slider is still down.
  bool isHeld(const Selectable& widget) const;
  // The same for the immediate GUI's button with that caption.
  bool isGuiHeld(const std::string& caption) const;
  ImmediateGui& gui() { return gui_; }
  const ImmediateGui& gui() const { return gui_; }

 private:
  struct Press {
    HandleId target;  // the Button or Slider pressed, null when none
    std::string guiCaption;
  };
  void press(int pointer, Vec2 at);
  void release(int pointer, Vec2 at);
  void drag(int pointer, Vec2 at);
  Selectable* interactableHandlerAt(Vec2 at) const;

  ImmediateGui gui_;
  std::map<int, Press> presses_;
  GameObject modal_;  // by pointer: -1 the mouse, else a finger id
};

}  // namespace engine
