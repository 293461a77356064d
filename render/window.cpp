/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into calls on the engine's
 * input system. Each pumpEvents() first brings the screen size and the pointer capture in line
 * with the engine, then drains the queue through handle(). Fingers, and the mouse when it acts as
 * one, are remembered from press to release, so their moves and their end reach the engine finger
 * that began. The size kept here scales window points to drawable pixels, so it has to follow each
 * resize. swap() shows the frame and then lets the pacer hold the rate.
 */
#include "render/window.h"

#include <SDL.h>

#include <string>

#include "engine/input/input_system.h"
#include "render/gl.h"
#include "render/sdl_key_names.h"

namespace render {

namespace {

int pointerButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Other buttons, such as those on the side of a mouse, have no engine number, and handle()
      // drops them.
      return -1;
  }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
  auto fail = [&](const char* what) {
    // The error text is read before the half-built Window is destroyed, as its cleanup calls SDL
    // again and could change it.
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return std::unique_ptr<Window>();
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no
  // window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" && !config.offscreen) || driver == "dummy") {
    // No Window exists yet whose destructor would undo the init, so it is done by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display: SDL found only its " + driver + " video driver";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  // From here on an early return cleans up through the destructor, which skips whatever was not
  // created.
  std::unique_ptr<Window> w(new Window());
  w->config_ = config;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (!w->window_) return fail("SDL window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail("OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Not every driver honours vsync, and some report it on and still return at once; the pacer
  // caps the rate either way.
  const bool vsyncOn = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(w->window_);
  // 0 stands for an unknown refresh rate.
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  w->pacer_ = FramePacer(pacingRate(hz, vsyncOn));
  w->refreshSize(nullptr);
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for, and the video subsystem last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::refreshSize(engine::InputSystem* input) {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  // A size of zero is kept from the engine, which goes on with its last usable one.
  if (input && width_ > 0 && height_ > 0) input->setScreenSize(width_, height_);
}

void Window::syncCapture(engine::InputSystem* input) {
  // Without an input system nobody can want the pointer, so a capture still on is released.
  const bool want = input && input->pointerCaptured();
  if (want == captured_) return;
  // Where relative mode is refused (no pointer grab), the game gets the pointer back.
  if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0 && want) {
    // Withdrawing the wish also keeps the next pumpEvents() from trying again.
    input->setPointerCaptured(false);
    return;
  }
  captured_ = want;
  if (!input) return;
  // Once captured, the button's release goes to setPointerButton, so a touch begun before would
  // never end.
  if (want && mouseFinger_ >= 0) {
    input->endTouch(mouseFinger_);
    mouseFinger_ = -1;
  }
  // After the capture a release of the left button may count as the end of a touch, which would
  // leave the pointer button stuck down; so all are raised here.
  if (!want)
    for (int b = 0; b < engine::InputSystem::kPointerButtons; ++b)
      input->setPointerButton(b, false);
}

bool Window::pumpEvents(engine::InputSystem* input,
                        const std::function<void(const SDL_Event&)>& observer) {
  // Catches an input system that has not been told the size yet, such as one passed in for the
  // first time.
  if (input && (input->screenWidth() != width_ || input->screenHeight() != height_))
    refreshSize(input);
  syncCapture(input);
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (observer) observer(ev);
    handle(ev, input);
  }
  return !quit_;
}

void Window::handle(const SDL_Event& ev, engine::InputSystem* input) {
  if (ev.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (ev.type == SDL_WINDOWEVENT) {
    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize(input);
    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
      exposed_ = true;
    if (ev.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    // Another window took the keyboard: the pointer goes back to the desktop.
    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) {
      input->setPointerCaptured(false);
      // Done at once, so the events still in the queue are handled with the pointer free.
      syncCapture(input);
    }
    return;
  }
  // Quit and window events above work without an input system; the rest needs one.
  if (!input) return;
  // Mouse coordinates are in window points; the engine works in drawable pixels.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  // On a high-density screen a window 1280 points wide may have 2560 pixels, which makes sx 2.
  const float sx = static_cast<float>(width_) / static_cast<float>(winW > 0 ? winW : 1);
  const float sy = static_cast<float>(height_) / static_cast<float>(winH > 0 ? winH : 1);
  switch (ev.type) {
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // real touches arrive as fingers
      if (captured_) {
        input->addPointerMotion(static_cast<float>(ev.motion.xrel) * sx,
                                static_cast<float>(ev.motion.yrel) * sy);
        break;
      }
      const float x = static_cast<float>(ev.motion.x) * sx,
                  y = static_cast<float>(ev.motion.y) * sy;
      input->setPointerPosition(x, y);
      if (mouseFinger_ >= 0) input->moveTouch(x, y, mouseFinger_);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const float x = static_cast<float>(ev.button.x) * sx,
                  y = static_cast<float>(ev.button.y) * sy;
      const int button = pointerButtonOf(ev.button.button);
      if (button < 0) break;
      if (captured_) {
        input->setPointerButton(button, down);
        break;
      }
      input->setPointerPosition(x, y);
      if (button == 0 && config_.mouseAsTouch) {
        // A second press while the finger is down is ignored, and so is a release whose press
        // began no touch, for example one made during a capture.
        if (down && mouseFinger_ < 0) {
          mouseFinger_ = input->beginTouch(x, y, true);
        } else if (!down && mouseFinger_ >= 0) {
          // Moves the touch to the release point first, so it ends where the button came up.
          input->moveTouch(x, y, mouseFinger_);
          input->endTouch(mouseFinger_);
          mouseFinger_ = -1;
        }
      } else {
        input->setPointerButton(button, down);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse: the mouse already stands in for a finger.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // SDL gives finger positions as 0..1 of the window, so they scale by the drawable size
      // directly.
      const float x = ev.tfinger.x * static_cast<float>(width_);
      const float y = ev.tfinger.y * static_cast<float>(height_);
      const long long key = static_cast<long long>(ev.tfinger.fingerId);
      auto it = fingers_.find(key);
      if (ev.type == SDL_FINGERDOWN) {
        // A repeated press of a known finger changes nothing; moves and releases of an unknown one
        // are dropped.
        if (it == fingers_.end()) fingers_[key] = input->beginTouch(x, y);
      } else if (it != fingers_.end()) {
        input->moveTouch(x, y, it->second);
        if (ev.type == SDL_FINGERUP) {
          input->endTouch(it->second);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated presses; only the first one counts.
      if (ev.key.repeat) break;
      const std::string name = engineKeyName(ev.key.keysym.sym);
      if (!name.empty()) input->setKey(name, ev.type == SDL_KEYDOWN);
      break;
    }
    default:
      break;
  }
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  pacer_.wait();
}

}  // namespace render
