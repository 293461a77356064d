// A native medium Facebook banner on its own panel: the panel stays hidden until an advert has
// loaded, then shows the advertiser's name, the sponsored label, the icon and the call to action.
// A failed load is ignored (the panel stays hidden).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kits/adsdk/audience_network.h"

namespace game {

class FB_Banner_Sq : public engine::Component {
  COMMANDO_CLASS(FB_Banner_Sq)
 public:
  std::shared_ptr<kits::AudienceNetwork::NativeBannerAd> nativeBannerAd;
  engine::Ref<engine::Text> advertiserName;
  engine::Ref<engine::Text> sponsored;
  engine::GameObject iconImage;
  engine::Ref<engine::Button> callToActionButton;
  engine::Ref<kits::AudienceNetwork::AdChoices> adChoices;
  bool showingad = false;
  // Off for an instance another component drives (it calls loadBanner itself).
  bool loadWhenCreated = true;

  void awake() override;
  void onDestroy() override;
  void loadBanner(engine::GameObject gameobject);
  void tryToDispose();

 private:
  void didLoad();
};

}  // namespace game
