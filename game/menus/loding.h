// The start-up loading screen of the first scene: a fake progress of three 2-second steps, then
// the story intro (build index 1) loads in the background while the bar follows it. Asks for an
// interstitial at start and for it to be shown as the real load begins.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class loding : public engine::Component {
  COMMANDO_CLASS(loding)
 public:
  engine::Ref<engine::Image> slider;  // filled image; its fill amount is the progress shown
  engine::Ref<engine::Text> progressText;

  void start() override;

  // Starts the fake progress; at its end the background load of the story intro.
  void Delay();
  // Starts the background load of that build index at once, beside any running fake progress.
  void LoadAsynchronouly(int SceneIndex);
  void LoadLevel(int sceneIndex);

  static constexpr float kStepWait = 2.f;
  static constexpr int kTargetScene = 1;
};

}  // namespace game
