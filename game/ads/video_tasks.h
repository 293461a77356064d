// Keeps the saved video counter "AdsCounter": created as 0 when missing, read at start.
#pragma once

#include "engine/core/component.h"

namespace game {

class VideoTasks : public engine::Component {
  COMMANDO_CLASS(VideoTasks)
 public:
  int counterValue = 0;

  void start() override;
  void WatchVideo() {}
};

}  // namespace game
