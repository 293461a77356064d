/*
 * Forwards each query to the current engine's InputSystem and substitutes a neutral value when
 * there is none. The system is looked up again on every call, so answers follow whichever engine
 * is current and no pointer is held between calls.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {

InputSystem* Input::system() {
  return currentSystem<InputSystem>();
}

int Input::touchCount() {
  InputSystem* s = system();
  return s ? s->touchCount() : 0;
}

Touch Input::touch(int i) {
  InputSystem* s = system();
  return s ? s->touch(i) : Touch{};
}

// The fallback uses the same constants an InputSystem starts with, so the size reads alike before
// and after one exists, until setScreenSize changes it.
int Input::screenWidth() {
  InputSystem* s = system();
  return s ? s->screenWidth() : InputSystem::kDefaultScreenWidth;
}

int Input::screenHeight() {
  InputSystem* s = system();
  return s ? s->screenHeight() : InputSystem::kDefaultScreenHeight;
}

float Input::getAxis(std::string_view name) {
  InputSystem* s = system();
  return s ? s->axis(name) : 0.f;
}

Vec2 Input::mousePosition() {
  InputSystem* s = system();
  return s ? s->pointerPosition() : Vec2(0.f);
}

// The null test short-circuits, so a missing system reads as not held.
bool Input::getMouseButton(int button) {
  InputSystem* s = system();
  return s && s->pointerHeld(button);
}

bool Input::getMouseButtonDown(int button) {
  InputSystem* s = system();
  return s && s->pointerDown(button);
}

bool Input::getMouseButtonUp(int button) {
  InputSystem* s = system();
  return s && s->pointerUp(button);
}

bool Input::getKey(std::string_view name) {
  InputSystem* s = system();
  return s && s->keyHeld(name);
}

bool Input::getKeyDown(std::string_view name) {
  InputSystem* s = system();
  return s && s->keyDown(name);
}

bool Input::getKeyUp(std::string_view name) {
  InputSystem* s = system();
  return s && s->keyUp(name);
}

}  // namespace engine
