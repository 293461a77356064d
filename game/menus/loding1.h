// The pre-gameplay loading screen of the scene "Loading 1": a fake progress of three 1-second
// steps, then the gameplay scene (build index 4) loads in the background while the bar follows
// it. Asks for an interstitial at start and for it to be shown just before the real load.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class loding1 : public engine::Component {
  COMMANDO_CLASS(loding1)
 public:
  engine::Ref<engine::Image> slider;  // filled image; its fill amount is the progress shown
  engine::Ref<engine::Text> progressText;

  void start() override;

  // Starts the fake progress; at its end the background load of the gameplay scene.
  void Delay();
  // Starts the background load of that build index at once, beside any running fake progress.
  void LoadAsynchronouly(int SceneIndex);
  void LoadLevel(int sceneIndex);

  static constexpr float kStepWait = 1.f;
  static constexpr int kTargetScene = 4;
};

}  // namespace game
