#include <climits>

#include "game/menus/rewarded_video_calling.h"
#include "tests/game/menus/menu_fixture.h"

namespace menutest {
namespace {

// The cash reward is a sum on the player's stored cash, which may be anything: it holds at the
// ends of the int range instead of wrapping.
TEST_F(MenuFixture, VideoCashHoldsAtTheEndsOfTheIntRange) {
  struct Case {
    int cash, want;
  };
  for (const Case c : {Case{0, 100}, Case{INT_MAX - 100, INT_MAX}, Case{INT_MAX - 99, INT_MAX},
                       Case{INT_MAX, INT_MAX}, Case{INT_MIN, INT_MIN + 100}}) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash);
    PrefsStore::setInt("TotalCash", c.cash);
    enterMenu();
    auto& videos = *e.findObjectOfType<game::RewardedVideoCalling>(true);
    videos.menuVideos();
    videos.HandleShowResult(kits::AdShowResult::Finished);
    EXPECT_EQ(PrefsStore::getInt("TotalCash"), c.want);
    EXPECT_FALSE(videos.menuVideo);
  }
}

}  // namespace
}  // namespace menutest
