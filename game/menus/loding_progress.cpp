/*
 * Draws loading progress in two phases that meet near the middle of the bar. The fake phase takes
 * it to about 0.51, then calls its callback; the follow phase maps the real load onto the upper
 * half. Both go through showLodingProgress, so the bar and its text stay in step.
 */
#include "game/menus/loding_progress.h"

#include "engine/core/format.h"

namespace game {

void showLodingProgress(engine::Ref<engine::Image> slider, engine::Ref<engine::Text> progressText,
                        float fill) {
  if (slider) slider->setFillAmount(fill);
  // The text follows what the bar really shows, after its clamp.
  float shown = slider ? slider->fillAmount() : fill;
  if (progressText) progressText->text = engine::formatPercent(shown) + "%";
}

engine::Routine lodingFakeProgress(engine::Ref<engine::Image> slider,
                                   engine::Ref<engine::Text> progressText, float stepWait,
                                   std::function<void()> done) {
  int count = 0;
  co_await engine::waitForSeconds(stepWait);
  for (;;) {
    // Reads the bar back instead of keeping a total: from empty it shows 17%, 34%, 51%. With no
    // bar, each step starts from 0 and the text stays at 17%.
    showLodingProgress(slider, progressText, (slider ? slider->fillAmount() : 0.f) + 0.17f);
    // Tested before the next wait, so the callback follows the third step without delay.
    if (++count >= 3) {
      done();
      co_return;
    }
    co_await engine::waitForSeconds(stepWait);
  }
}

engine::Routine lodingFollowLoad(engine::Ref<engine::Image> slider,
                                 engine::Ref<engine::Text> progressText, engine::AsyncLoad load) {
  while (!load.isDone()) {
    // A load at 0.4 shows 0.5 + 0.5 x 0.4 = 0.7, or 70%.
    showLodingProgress(slider, progressText, 0.5f + 0.5f * load.progress());
    co_await engine::nextFrame();
  }
}

}  // namespace game
