// The advertising configuration: the Facebook placement ids ("<16-digit app id>_<16-digit
// placement>", one app id for all three), the Ironsorce app key (8 lowercase hex characters), the
// privacy-policy address and the waterfall's priority order.
#pragma once

#include <string>
#include <vector>

#include "game/ads/network_type.h"

namespace game {

class AdsConfig {
 public:
  static const std::string FacebookAdID_Banner;
  static const std::string FacebookAdID_Banner_medium;
  static const std::string FacebookAdID;
  static const std::string IronSource;
  static const std::string privacyLink;

  // A new list on every call, highest priority first.
  static std::vector<NetworkType> NetWorks();
};

}  // namespace game
