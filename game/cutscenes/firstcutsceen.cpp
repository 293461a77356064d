/*
 * Switches the story pictures on and off in one timed routine begun at start, and changes scene
 * only when skip is called.
 */
#include "game/cutscenes/firstcutsceen.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& firstcutsceen::staticClassInfo() {
  static const auto info =
      engine::describeClass<firstcutsceen, engine::Component>("firstcutsceen", [](auto& c) {
        c.field("Image1", &firstcutsceen::Image1);
        c.field("Image2", &firstcutsceen::Image2);
        c.field("Image3", &firstcutsceen::Image3);
        c.op("skip", &firstcutsceen::skip);
      });
  return info;
}

void firstcutsceen::start() {
  startRoutine(pictures());
}

void firstcutsceen::skip() {
  engine::SceneManager::loadScene(2);
}

engine::Routine firstcutsceen::pictures() {
  // A picture the scene left out is skipped; the timing stays.
  auto show = [](engine::GameObject o, bool on) {
    if (o.valid()) o.setActive(on);
  };
  // Image2 and Image3 are not hidden here, so they have to be inactive in the scene beforehand.
  show(Image1, true);
  co_await engine::waitForSeconds(kFirstPictureSeconds);
  show(Image1, false);
  show(Image2, true);
  // Counted from the change to Image2, so lengthening the first picture also delays the third.
  co_await engine::waitForSeconds(kSecondPictureSeconds);
  show(Image2, false);
  show(Image3, true);
}

}  // namespace game
