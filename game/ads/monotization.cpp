#include "game/ads/monotization.h"

#include "engine/core/engine.h"

namespace game {

void Monotization::LoadAds() {
  engine::sendMessage(engine::find("Main Camera"), "LoadAd");
}

void Monotization::ShowAds(bool lvlEnd) {
  engine::sendMessage(engine::find("Main Camera"), "ShowAd", engine::Arg(lvlEnd));
}

}  // namespace game
