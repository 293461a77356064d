// Stand-in for the Facebook network's SDK: the interstitial object, the banner view (drawn at the
// top or bottom of the screen as its own canvas in the current scene) and the native banner
// advert that a panel of the game presents with its own widgets. Placement ids have the form
// "<16 digits>_<16 digits>"; any other id fails its load. Objects are held by shared pointer;
// answers for an object that is gone or disposed are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kits {
class AdSlot;
}

namespace kits::AudienceNetwork {

constexpr const char* kNetwork = "Facebook";

bool isPlacementId(const std::string& id);

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  explicit InterstitialAd(std::string placementId);
  const std::string& placementId() const { return placementId_; }
  void registerGameObject(engine::GameObject o) { registered_ = o; }
  engine::GameObject registeredGameObject() const { return registered_; }

  std::function<void()> interstitialAdDidLoad;
  std::function<void(const std::string& error)> interstitialAdDidFailWithError;

  // Throws AdSdkError in the `fault` mode.
  void loadAd();
  bool isValid() const;
  // False when nothing is loaded or the show fails.
  bool show();

 private:
  std::string placementId_;
  engine::GameObject registered_;
  std::shared_ptr<AdSlot> slot_;
};

enum class AdSize { BANNER_HEIGHT_50, BANNER_HEIGHT_90 };
enum class AdPosition { TOP, BOTTOM };

class AdView : public std::enable_shared_from_this<AdView> {
 public:
  AdView(std::string placementId, AdSize size);
  ~AdView();
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  void registerGameObject(engine::GameObject o) { registered_ = o; }
  std::function<void()> adViewDidLoad;
  std::function<void(const std::string& error)> adViewDidFailWithError;
  std::function<void()> adViewWillLogImpression;
  std::function<void()> adViewDidClick;

  void loadAd();
  // Puts the loaded banner on screen; false when none has loaded.
  bool show(AdPosition position);
  // Removes the banner; throws AdSdkError in the `fault` mode. Safe to call twice.
  void dispose();
  bool disposed() const { return disposed_; }
  // The banner's canvas object while it is on screen.
  engine::GameObject view() const { return view_; }
  int height() const { return size_ == AdSize::BANNER_HEIGHT_50 ? 50 : 90; }
  void clicked();

 private:
  std::string placementId_;
  AdSize size_;
  engine::GameObject registered_;
  engine::GameObject view_;
  std::shared_ptr<AdSlot> slot_;
  bool disposed_ = false;
};

class NativeBannerAd : public std::enable_shared_from_this<NativeBannerAd> {
 public:
  explicit NativeBannerAd(std::string placementId);

  void registerGameObject(engine::GameObject o) { registered_ = o; }
  std::function<void()> nativeBannerAdDidLoad;
  std::function<void()> nativeBannerAdDidDownloadMedia;
  std::function<void(const std::string& error)> nativeBannerAdDidFailWithError;
  std::function<void()> nativeBannerAdWillLogImpression;
  std::function<void()> nativeBannerAdDidClick;

  void loadAd();
  bool isValid() const;
  // The advert's content once loaded ("" before).
  std::string advertiserName() const;
  std::string sponsoredTranslation() const;
  std::string callToAction() const;
  // The icon picture's name, for an engine Image; the picture is in the engine's PictureLibrary.
  std::string iconPicture() const;
  // Presses on these widgets (their Buttons, added when missing) count as clicks on the advert.
  void registerGameObjectForInteraction(engine::GameObject root,
                                        const std::vector<engine::GameObject>& clickable);
  // Throws AdSdkError in the `fault` mode. Safe to call twice.
  void dispose();
  bool disposed() const { return disposed_; }
  void clicked();

 private:
  std::string placementId_;
  engine::GameObject registered_;
  std::shared_ptr<AdSlot> slot_;
  int creative_ = 0;
  bool disposed_ = false;
};

// The SDK's ad-choices widget: shows the choices mark of the advert it was given.
class AdChoices : public engine::Component {
  COMMANDO_CLASS(AdChoices)
 public:
  void setNativeBannerAd(const std::shared_ptr<NativeBannerAd>& ad);
  bool hasAd() const { return !ad_.expired(); }

 private:
  std::weak_ptr<NativeBannerAd> ad_;
};

}  // namespace kits::AudienceNetwork
