// The settings pop-up: shows the sound and music switches as toggle pictures and flips them.
// Works without a sound controller: the switches are still stored and the pictures updated.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "game/shared/sound_controller.h"

namespace game {

class SettingsPopUp : public engine::Component {
  COMMANDO_CLASS(SettingsPopUp)
 public:
  // Picture names: 0 sound on, 1 sound off, 2 music on, 3 music off.
  std::array<std::string, 4> btnImgList;
  engine::Ref<engine::Image> soundImg;
  engine::Ref<engine::Image> musicImg;
  engine::Ref<SoundController> soundController;

  void awake() override;
  void start() override;

  void UI_Update();
  void SoundBtnClick();
  void MusicBtnClick();
  void CloseBtnClick();
};

}  // namespace game
