// What both loading screens are: the bar and its percentage, a fake progress of three steps,
// then the background load of the next scene with the bar following it, and the interstitial
// asked for at start and shown as the real load begins. The screens differ only in their
// LodingOrder: the step wait, the scene they lead to and the order of two pairs of calls.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct LodingOrder {
  float stepWait;    // scaled seconds before each fake step
  int targetScene;   // build index loaded at the end of the fake progress
  bool adsFirst;     // at start: ask for the advert before the fake progress, else after it
  bool advertFirst;  // at load: show the advert before the load begins, else just after
};

class LodingScreen : public engine::Component {
 public:
  engine::Ref<engine::Image> slider;  // filled image; its fill amount is the progress shown
  engine::Ref<engine::Text> progressText;

  void start() override;

  // Starts the fake progress; at its end the background load of the target scene.
  void Delay();
  // Starts the background load of that build index at once, beside any running fake progress.
  void LoadAsynchronouly(int SceneIndex);
  void LoadLevel(int sceneIndex);

 protected:
  explicit LodingScreen(const LodingOrder& order) : order_(order) {}

  // The fields and operations of a screen's class table, in the tables' order.
  template <class Builder>
  static void describeScreen(Builder& c) {
    c.field("slider", &LodingScreen::slider);
    c.field("progressText", &LodingScreen::progressText);
    c.op("Delay", &LodingScreen::Delay);
    c.op("LoadAsynchronouly", &LodingScreen::LoadAsynchronouly);
    c.op("LoadLevel", &LodingScreen::LoadLevel);
  }

 private:
  LodingOrder order_;
};

}  // namespace game
