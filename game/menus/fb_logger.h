// Sharing and store links bound to screen buttons: this game's store page (two operations open
// it) and the device's share sheet with a text that recommends the game. One instance at most,
// made on first use by Instance(); it lives outside any scene.
#pragma once

#include "engine/core/component.h"

namespace game {

class FbLogger : public engine::Component {
  COMMANDO_CLASS(FbLogger)
 public:
  static engine::Ref<FbLogger> local;

  static FbLogger* Instance();
  void MoreApps();
  void RateUS();
  void PrivacyPolicy();
  void ShareAapp();
};

}  // namespace game
