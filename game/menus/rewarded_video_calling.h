// Rewarded videos of the menu scene: reward buttons set their pending flag and ask for the
// engine service's "rewardedVideo" placement; a finished video grants every pending reward once
// and clears it. Skipped, failed or unavailable videos leave the flags as they are. It lives with
// the menus because it grants through their managers; it reaches the adverts through ads/.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/menus/store_ui_manager.h"
#include "game/menus/ui_manager.h"
#include "kits/adsdk/ad_platform.h"

namespace game {

class RewardedVideoCalling : public engine::Component {
  COMMANDO_CLASS(RewardedVideoCalling)
 public:
  bool menuVideo = false;    // 100 cash
  bool levelsVideo = false;  // unlock the next level
  bool gunsVideo1 = false;   // "MP5"
  bool gunsVideo2 = false;   // "AK47"
  bool gunsVideo3 = false;   // "M4Rifle"
  bool gunsVideo4 = false;   // "Shotgun"
  bool gunsVideo5 = false;   // "SniperRifle"
  std::string prefname;      // set to 1 after every finished video
  engine::Ref<UIManager> mUimanager;
  engine::Ref<StoreUIManager> mStoreUIManager;

  void menuVideos() { menuVideo = true; }
  void levelsVideos() { levelsVideo = true; }
  void mp5() { gunsVideo1 = true; }
  void ak47() { gunsVideo2 = true; }
  void m416() { gunsVideo3 = true; }
  void shootgun() { gunsVideo4 = true; }
  void sniper() { gunsVideo5 = true; }
  void ShowRewardedAd();
  void HandleShowResult(kits::AdShowResult result);
};

}  // namespace game
