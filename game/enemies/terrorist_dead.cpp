/*
 * Picks one clip at random from DeadSounds when the component starts, and schedules the object's
 * removal whether or not a sound could be played.
 */
#include "game/enemies/terrorist_dead.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace game {

const engine::ClassInfo& TerroristDead::staticClassInfo() {
  using T = TerroristDead;
  static const auto info =
      engine::describeClass<T, engine::Component>("TerroristDead", [](auto& c) {
        c.field("Audios", &T::Audios);
        c.field("deadTime", &T::deadTime);
        c.field("DeadSounds", &T::DeadSounds);
      });
  return info;
}

void TerroristDead::start() {
  Audios = getComponent<engine::AudioSource>();
  if (Audios && !DeadSounds.empty()) {
    int n = static_cast<int>(DeadSounds.size());
    // The emptiness test above is needed: with n = 0 there would be no element for the index to
    // reach.
    Audios->playOneShot(DeadSounds[static_cast<size_t>(engine::Random::range(0, n))]);
  }
  engine::destroy(gameObject(), deadTime);
}

}  // namespace game
