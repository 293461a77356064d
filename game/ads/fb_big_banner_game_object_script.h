// A native medium banner that this component drives itself: its FB_Banner_Sq sits on a panel of
// its own, built with the component (hidden until an advert loads), and is loaded when the
// component starts and released when it is destroyed.
#pragma once

#include "engine/core/component.h"
#include "game/ads/fb_banner_sq.h"

namespace game {

class Fb_BigBanner_gameObjectScript : public engine::Component {
  COMMANDO_CLASS(Fb_BigBanner_gameObjectScript)
 public:
  engine::Ref<FB_Banner_Sq> banner;

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace game
