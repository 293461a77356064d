// The desktop window: an SDL2 window with an OpenGL 3.3 core context (vsync when available).
// pumpEvents() feeds mouse, touch, keys and the window size into the engine's InputSystem: each
// SDL finger is a finger of its own (so every control keeps the finger that pressed it), the
// mouse stands in for one more, and while the game captures the pointer (InputSystem::
// setPointerCaptured) the mouse is held in relative mode and feeds motion and buttons instead.
// Sizes are drawable pixels, which is what the UI and the renderer work in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "render/frame_pacer.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class InputSystem;
}

namespace render {

struct WindowConfig {
  std::string title = "Commando";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  // The left mouse button acts as a finger (began/moved/ended) so touch controls work with a
  // mouse; it then does not also press pointer button 0, which would click widgets twice.
  bool mouseAsTouch = true;
  // Accept SDL's offscreen video driver (drawn, shown nowhere), as the drawing benchmark does;
  // otherwise a display is required.
  bool offscreen = false;
};

class Window {
 public:
  // Null (with the reason in `error`) when SDL video or the GL context is not available.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains the event queue into `input` (may be null). Each event is also shown to `observer`
  // (the ImGui layer) first. Returns false once the window was asked to close.
  bool pumpEvents(engine::InputSystem* input,
                  const std::function<void(const SDL_Event&)>& observer = {});
  // Shows the back buffer, then waits so that frames come at most once a refresh (60 a second
  // when vsync is not in effect).
  void swap();
  // Waits as swap() does, for a frame that draws nothing new.
  void pace() { pacer_.wait(); }
  double frameRate() const { return 1.0 / pacer_.period(); }
  // Whether the window was resized or uncovered since the last call (its content must be drawn).
  bool takeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool quitRequested() const { return quit_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  void handle(const SDL_Event& ev, engine::InputSystem* input);
  void refreshSize(engine::InputSystem* input);
  // Follows the game's wish for the pointer: relative mode on or off.
  void syncCapture(engine::InputSystem* input);

  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool quit_ = false;
  bool exposed_ = true;
  FramePacer pacer_;
  int mouseFinger_ = -1;              // the emulated touch while the left button is down
  bool captured_ = false;             // relative mouse mode is on
  std::map<long long, int> fingers_;  // SDL finger id -> engine finger id
};

}  // namespace render
