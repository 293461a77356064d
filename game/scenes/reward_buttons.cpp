/*
 * Adds the buttons that offer a reward for watching a video, together with the object that serves
 * them. Every button calls that one object twice, first with the operation that names its reward
 * and then with the request for the video. The store and the level list are found by name under
 * the canvas, so both must already be built.
 */
#include "game/scenes/reward_buttons.h"

#include <string>

#include "engine/core/engine.h"
#include "game/ads/video_tasks.h"
#include "game/menus/rewarded_video_calling.h"
#include "game/menus/store_ui_manager.h"
#include "game/menus/ui_manager.h"
#include "game/scenes/widget_builder.h"

namespace game {

namespace {

using engine::GameObject;

constexpr engine::Color kVideoButton{0.55f, 0.35f, 0.05f, 0.95f};

// A button that sets one pending reward and then asks for the video.
void rewardButton(const std::string& name, GameObject parent, engine::Vec2 anchor,
                  engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                  GameObject rewarded, const std::string& flagOp) {
  // Without its parent the button is left out, so a missing store costs its buttons and nothing
  // else.
  if (!parent.valid()) return;
  engine::Button* b = ui::button(name, parent, anchor, position, size, caption);
  b->requireComponent<engine::Image>().color = kVideoButton;
  // Must stay ahead of the second listener, so that the reward is chosen before the video is
  // requested.
  b->onClick.addPersistentListener({rewarded, "", flagOp, std::nullopt});
  b->onClick.addPersistentListener({rewarded, "", "ShowRewardedAd", std::nullopt});
}

}  // namespace

void buildRewardButtons(GameObject canvas, UIManager& ui) {
  GameObject o = engine::createObject("RewardedVideo");
  auto* rewarded = o.addComponent<RewardedVideoCalling>();
  o.addComponent<VideoTasks>();
  rewarded->prefname = "RewardedVideoWatched";
  rewarded->mUimanager = &ui;
  GameObject store = canvas.findChild("Store");
  if (store.valid()) rewarded->mStoreUIManager = store.getComponent<StoreUIManager>();

  rewardButton("FreeCashBtn", store, {1.f, 0.f}, {-330, 220}, {420, 100}, "Video: +100 cash", o,
               "menuVideos");
  rewardButton("UnlockNextBtn", canvas.findChild("LevelSelection"), {0.5f, 1.f}, {0, -90},
               {560, 100}, "Video: unlock next level", o, "levelsVideos");
  // Pairs a row under GunStore with the operation for its weapon. The two spellings differ, as in
  // M4Rifle and m416, so neither can be derived from the other.
  const char* guns[][2] = {{"Shotgun", "shootgun"},
                           {"MP5", "mp5"},
                           {"AK47", "ak47"},
                           {"M4Rifle", "m416"},
                           {"SniperRifle", "sniper"}};
  // All five buttons share one name and are told apart by the row they sit in.
  for (const auto& g : guns)
    rewardButton("VideoBtn",
                 store.valid() ? store.findChild(std::string("GunStore/") + g[0]) : GameObject(),
                 {0.5f, 0.f}, {0, 8}, {300, 50}, "Free: watch video", o, g[1]);
}

}  // namespace game
