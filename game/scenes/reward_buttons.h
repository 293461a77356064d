// The menu scene's rewarded videos: the RewardedVideoCalling and VideoTasks object and the
// buttons that ask for a video: cash in the store's header, the next level's unlock on the level
// list, and one weapon on each of the store's gun rows. Built after the menus it adds to.
#pragma once

#include "engine/core/handle.h"

namespace game {

class UIManager;

void buildRewardButtons(engine::GameObject canvas, UIManager& ui);

}  // namespace game
