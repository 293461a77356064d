// One frame of the game on the window: the scene with the weapon in the hand, the fight's
// markers, then the widgets and the immediate GUI through ImGui; and where the world's sounds
// sit for the listener. Owns the GL-side renderers; must not outlive the window.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "render/combat_feedback.h"
#include "render/imgui_layer.h"
#include "render/picture_textures.h"
#include "render/redraw_gate.h"
#include "render/scene_renderer.h"
#include "render/ui_renderer.h"

namespace engine {
class Engine;
}

namespace render {

class Window;

class GameView {
 public:
  explicit GameView(Window& window);

  // Feeds the window's events to the engine's InputSystem (and ImGui); false once closed.
  // Without `feedInput` (a replay feeds its own) only the window's own events count.
  bool pumpEvents(engine::Engine& e, bool feedInput = true);
  // Draws the engine's current state into the back buffer (swap() shows it) and returns true;
  // returns false, drawing nothing, when the last frame still shows it (see RedrawGate) unless
  // `force` is set.
  bool drawFrame(engine::Engine& e, float dt, bool force = false);
  void swap();
  // Waits until the GPU has carried out everything drawn so far (for measuring a frame's cost).
  void finish();
  // GL draw calls of the last frame drawn: the scene's and the widgets'.
  int drawCalls() const { return scene_.lastStats().drawCalls + uiDrawCalls_; }
  const SceneRenderer& scene() const { return scene_; }
  const CombatFeedback& combat() const { return combat_; }
  // Reads the fight from the game each frame; without one no fight is drawn.
  void setCombatSource(CombatSource source) { combatSource_ = std::move(source); }

 private:
  Window& window_;
  ImGuiLayer imgui_;
  SceneRenderer scene_;
  CombatFeedback combat_;
  CombatSource combatSource_;
  UiRenderer ui_;
  PictureTextures pictures_;
  RedrawGate gate_;
  std::optional<std::string> shownNote_;
  int uiDrawCalls_ = 0;
};

}  // namespace render
