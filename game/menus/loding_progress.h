// The steps both loading screens share: the fake progress and the bar that follows a background
// load. The routines take their handles by value (they outlive the call that starts them) and
// run on the host component of the screen, ending with it.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// Shows `fill` (0..1) on the bar and its whole percentage, halves to even, as "17%". Either
// widget may be missing.
void showLodingProgress(engine::Ref<engine::Image> slider, engine::Ref<engine::Text> progressText,
                        float fill);

// Three steps adding 0.17 to the bar, `stepWait` scaled seconds apart, the first after one wait;
// then calls `done` once.
engine::Routine lodingFakeProgress(engine::Ref<engine::Image> slider,
                                   engine::Ref<engine::Text> progressText, float stepWait,
                                   std::function<void()> done);

// Until `load` is done the bar shows 0.5 + 0.5 x its progress, once a frame. A load that is
// already done at the first test leaves the bar alone.
engine::Routine lodingFollowLoad(engine::Ref<engine::Image> slider,
                                 engine::Ref<engine::Text> progressText, engine::AsyncLoad load);

}  // namespace game
