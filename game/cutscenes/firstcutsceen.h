// The story intro: three full-screen pictures in turn (the second at 6 s, the third at 13 s),
// the last one staying until the player skips to the menu scene (build index 2).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class firstcutsceen : public engine::Component {
  COMMANDO_CLASS(firstcutsceen)
 public:
  engine::GameObject Image1;
  engine::GameObject Image2;
  engine::GameObject Image3;  // stays on screen at the end

  void start() override;

  // Opens the menu scene at any moment; the picture sequence ends with this scene.
  void skip();

  static constexpr float kFirstPictureSeconds = 6.f;
  static constexpr float kSecondPictureSeconds = 7.f;

 private:
  engine::Routine pictures();
};

}  // namespace game
