// Shows the standard banner at the top of the screen for as long as its object lives.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/ads/fb_banner.h"

namespace game {

class fbbanner_gameobjectscript : public engine::Component {
  COMMANDO_CLASS(fbbanner_gameobjectscript)
 public:
  std::shared_ptr<FB_Banner> banner = std::make_shared<FB_Banner>();

  void start() override { banner->loadBanner(gameObject()); }
  void onDestroy() override { banner->tryToDispose(); }
};

}  // namespace game
