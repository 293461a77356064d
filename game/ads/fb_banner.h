// The standard Facebook banner of one holder: its banner view (the latest load request) and
// whether a banner has loaded and shown. Held by shared pointer so the SDK's answers can tell
// whether it is still there.
#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "kits/adsdk/audience_network.h"

namespace game {

class FB_Banner : public std::enable_shared_from_this<FB_Banner> {
 public:
  std::shared_ptr<kits::AudienceNetwork::AdView> adView;
  bool showingad = false;

  void loadBanner(engine::GameObject gameobject);
  // Disposes a shown banner; an error while disposing is swallowed.
  void tryToDispose();

  static const engine::ClassInfo& recordInfo();
};

}  // namespace game
