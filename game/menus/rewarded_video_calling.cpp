/*
 * Turns a finished video into rewards. The buttons only set pending flags; ShowRewardedAd asks for
 * the video and returns, and the advert service later reports to HandleShowResult. That method
 * reads the flags as they stand when the answer comes, not as they stood when the video was asked
 * for. Cash goes straight into the preferences, while levels and guns are granted through the two
 * managers.
 */
#include "game/menus/rewarded_video_calling.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/ads/sdk_call.h"
#include "game/gamestate/saved_progress.h"
#include "kits/adsdk/advertisement.h"

namespace game {

namespace {

// Cash added for one finished video with menuVideo pending: a balance of 15 becomes 115.
constexpr int kVideoCash = 100;

}  // namespace

const engine::ClassInfo& RewardedVideoCalling::staticClassInfo() {
  static const auto info = engine::describeClass<RewardedVideoCalling, engine::Component>(
      "RewardedVideoCalling", [](auto& c) {
        c.field("menuVideo", &RewardedVideoCalling::menuVideo);
        c.field("levelsVideo", &RewardedVideoCalling::levelsVideo);
        c.field("gunsVideo1", &RewardedVideoCalling::gunsVideo1);
        c.field("gunsVideo2", &RewardedVideoCalling::gunsVideo2);
        c.field("gunsVideo3", &RewardedVideoCalling::gunsVideo3);
        c.field("gunsVideo4", &RewardedVideoCalling::gunsVideo4);
        c.field("gunsVideo5", &RewardedVideoCalling::gunsVideo5);
        c.field("prefname", &RewardedVideoCalling::prefname);
        c.field("mUimanager", &RewardedVideoCalling::mUimanager);
        c.field("mStoreUIManager", &RewardedVideoCalling::mStoreUIManager);
        c.op("menuVideos", &RewardedVideoCalling::menuVideos);
        c.op("levelsVideos", &RewardedVideoCalling::levelsVideos);
        c.op("mp5", &RewardedVideoCalling::mp5);
        c.op("ak47", &RewardedVideoCalling::ak47);
        c.op("m416", &RewardedVideoCalling::m416);
        c.op("shootgun", &RewardedVideoCalling::shootgun);
        c.op("sniper", &RewardedVideoCalling::sniper);
        c.op("ShowRewardedAd", &RewardedVideoCalling::ShowRewardedAd);
        // By name the result is its number: 0 failed, 1 skipped, 2 finished.
        c.opFn("HandleShowResult", engine::ArgKind::Int,
               [](RewardedVideoCalling& r, const engine::Arg& a) {
                 const int v = std::get<int>(a);
                 // Checked before the cast, so a number such as 3 or -1 is ignored instead of
                 // becoming an enum value with no name.
                 if (v >= 0 && v <= 2) r.HandleShowResult(static_cast<kits::AdShowResult>(v));
               });
      });
  return info;
}

void RewardedVideoCalling::ShowRewardedAd() {
  const char* placement = kits::Advertisement::kRewardedPlacement;
  // Starts false, so no video is requested unless isReady answers true.
  bool ready = false;
  sdkCall("Advertisement.isReady", [&] { ready = kits::Advertisement::isReady(placement); });
  // The pending flags stay set here, so the reward is still granted by a later video that
  // finishes.
  if (!ready) return;
  // The answer comes after this call returns, maybe after this scene has gone.
  engine::Ref<RewardedVideoCalling> self = this;
  // The callback captures the handle by value, because the local self is gone by the time the
  // answer arrives. It tests the handle before calling, and an answer for a destroyed component is
  // dropped.
  sdkCall("Advertisement.show", [&] {
    kits::Advertisement::show(placement, {[self](kits::AdShowResult r) {
                                if (self) self->HandleShowResult(r);
                              }});
  });
}

// Only Finished gets past the switch; the other results return before any flag or preference is
// touched. Several pending flags are all handled by the same finished video.
void RewardedVideoCalling::HandleShowResult(kits::AdShowResult result) {
  switch (result) {
    case kits::AdShowResult::Failed:
      engine::log("The ad failed to be shown.");
      return;
    case kits::AdShowResult::Skipped:
      engine::log("The ad was skipped before reaching the end.");
      return;
    case kits::AdShowResult::Finished:
      break;
    default:
      return;
  }
  engine::log("The ad was successfully shown.");
  // Written whether or not a reward is pending; an empty prefname means there is no key to set.
  if (!prefname.empty()) engine::PrefsStore::setInt(prefname, 1);
  // Each flag is cleared before its grant, so a grant that calls back in cannot grant twice.
  if (levelsVideo) {
    levelsVideo = false;
    // The flag is already cleared, so with no manager the pending reward is used up without a
    // grant.
    if (mUimanager) mUimanager->rewardedVideo();
  }
  if (menuVideo) {
    menuVideo = false;
    // Goes through addSaturated because the stored balance may already be near the top of the int
    // range.
    engine::PrefsStore::setInt("TotalCash", addSaturated(engine::PrefsStore::getInt("TotalCash"),
                                                         kVideoCash, "TotalCash"));
  }
  // Pairs a pending flag with the store operation that grants it, both as member pointers, so one
  // loop serves all the guns.
  struct Grant {
    bool RewardedVideoCalling::*flag;
    void (StoreUIManager::*grant)();
  };
  // Keep each pair matched: m416() sets gunsVideo3, which must lead to m4rifle. A new gun needs a
  // flag, a setter and a row here.
  static constexpr Grant kGuns[] = {
      {&RewardedVideoCalling::gunsVideo1, &StoreUIManager::mp5},
      {&RewardedVideoCalling::gunsVideo2, &StoreUIManager::ak47},
      {&RewardedVideoCalling::gunsVideo3, &StoreUIManager::m4rifle},
      {&RewardedVideoCalling::gunsVideo4, &StoreUIManager::shotgun},
      {&RewardedVideoCalling::gunsVideo5, &StoreUIManager::sniperrifle}};
  for (const Grant& g : kGuns) {
    if (!(this->*g.flag)) continue;
    this->*g.flag = false;
    if (mStoreUIManager) (mStoreUIManager.get()->*g.grant)();
  }
}

}  // namespace game
