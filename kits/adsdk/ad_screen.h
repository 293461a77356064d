// The full-screen advert as the player sees it: a canvas in the set that survives scene loads,
// drawn over everything and taking every press (the game below gets no input). An interstitial
// shows its network and a close button after a countdown; a video shows its progress, a skip
// button and, at its end, a close button. Headless runs close it by themselves after its length.
// The game is paused under it, so the ad platform advances it by wall-clock time, not an update.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "kits/adsdk/ad_settings.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace kits {

class AdScreen : public engine::Component {
  COMMANDO_CLASS(AdScreen)
 public:
  std::string network;
  bool video = false;
  double length = 5.0;    // real seconds
  double buttonAt = 3.0;  // close (interstitial) or skip (video) shows after this
  bool closesByItself = true;
  double elapsed = 0.0;
  bool ended = false;  // a video that played to its end

  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Image> progress;
  engine::GameObject closeButton;
  engine::GameObject skipButton;

  // `seconds` of the advert on screen have passed.
  void advance(double seconds);
  void onDestroy() override;
  // The player's close or skip: a video before its end is skipped.
  void closeByPlayer();
  void playToEnd();
  void Close() { closeByPlayer(); }
  void Skip() { closeByPlayer(); }

 private:
  void refresh();
  bool closed_ = false;
};

// The application pause's reason while a full-screen advert is on screen.
inline constexpr const char* kAdvertPause = "advert";

// Builds the layer for an advert of that network and makes it modal; its handle.
engine::GameObject buildAdLayer(const std::string& network, bool video, const AdsSettings& s);

}  // namespace kits
