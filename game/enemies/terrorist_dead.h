// A dead soldier's remains: plays one random death sound and removes its own object after
// deadTime seconds.
#pragma once

#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class TerroristDead : public engine::Component {
  COMMANDO_CLASS(TerroristDead)
 public:
  engine::Ref<engine::AudioSource> Audios;  // the source on its own object, found at start
  float deadTime = 3.f;                     // seconds
  std::vector<engine::AudioClipRef> DeadSounds;

  void start() override;
};

}  // namespace game
