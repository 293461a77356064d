// Maps a network to its adapter; types without one (`Orgy`, values outside the enumeration) get
// the cross-promotion adapter. The adapter lives for the process; use it within the call.
#pragma once

#include "engine/core/handle.h"
#include "game/ads/i_ads.h"
#include "game/ads/network_type.h"

namespace game {

class NetworkFactory {
 public:
  static IAds* Network(NetworkType type, engine::GameObject gameObject);
};

}  // namespace game
