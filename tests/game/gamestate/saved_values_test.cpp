// The preferences file is the player's own data: whatever it holds, the gameplay scene starts on
// a real level and the counters it adds to never wrap.
#include <climits>

#include "gameplay_fixture.h"

namespace gametest {
namespace {

using SavedValuesTest = GameplayFixture;

constexpr int kLevels = 12;  // data/levels.json; rewards are 50 + 50 * level

std::size_t logLinesWith(Engine& e, const std::string& part) {
  std::size_t n = 0;
  for (const TraceEvent& ev : e.trace().events())
    if (ev.kind == "log" && ev.text("text").find(part) != std::string::npos) ++n;
  return n;
}

TEST_F(SavedValuesTest, StoredLevelOutsideTheListPlaysTheNearestLevel) {
  struct Case {
    int stored, played;
  };
  for (const Case c : {Case{kLevels, kLevels - 1}, Case{100000, kLevels - 1}, Case{INT_MAX, 11},
                       Case{-1, 0}, Case{INT_MIN, 0}, Case{5, 5}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    installMemoryPrefs(e);
    const std::size_t before = logLinesWith(e, "prefs: SelectedLevel");
    startLevel(c.stored, kLevels);
    frames(30);
    EXPECT_EQ(gc().SelectedLevel, c.played);
    ASSERT_TRUE(gc()._selectedLevel);
    EXPECT_EQ(gc()._selectedLevel->reward, 50 + 50 * c.played);
    EXPECT_TRUE(gc().AllLevels[static_cast<std::size_t>(c.played)].LevelObj.activeSelf());
    // The failed panel reads the key again and must not index with it either.
    gm().setPlayerHealth(0.f);
    EXPECT_EQ(text("Canvas/FailedPanel/CashReward"), std::to_string((50 + 50 * c.played) / 2));
    EXPECT_EQ(logLinesWith(e, "prefs: SelectedLevel") - before, c.stored == c.played ? 0u : 2u);
  }
}

TEST_F(SavedValuesTest, CountersHoldAtTheEndOfTheIntRange) {
  struct Case {
    const char* name;
    int totalLevels, selected, cash;
    int wantTotalLevels, wantUnlock, wantCash, wantSelectedAfterContinue;
  };
  const Case cases[] = {
      {"cash near the top", 1, 0, INT_MAX - 10, 2, 3, INT_MAX, 1},
      {"unlock counts at the top", INT_MAX, INT_MAX - 1, 0, kLevels, INT_MAX, 600, 0},
      {"level number at the top", INT_MAX, INT_MAX, 0, INT_MAX, -1, 600, 0},
      {"level number at the bottom", 1, INT_MIN, 0, 1, -1, 50, INT_MIN + 1},
      // A count below 1 is taken as 1: completing the first level unlocks the second.
      {"no level unlocked", 0, 0, 0, 2, 3, 50, 1},
      {"negative count", -1, 0, 0, 2, 3, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installMemoryPrefs(e);
    PrefsStore::setInt("TotalCash", c.cash);
    startLevel(c.selected, c.totalLevels);
    gc().LevelCompleted();
    EXPECT_EQ(PrefsStore::getInt("TotalLevels"), c.wantTotalLevels);
    if (c.wantUnlock < 0)
      EXPECT_FALSE(PrefsStore::hasKey("unLockLevels"));
    else
      EXPECT_EQ(PrefsStore::getInt("unLockLevels"), c.wantUnlock);
    EXPECT_EQ(PrefsStore::getInt("TotalCash"), c.wantCash);
    gc().OnContinueePressed();
    EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), c.wantSelectedAfterContinue);
    e.runFrame();  // the menu load it asked for
  }
  EXPECT_GE(logLinesWith(e, "TotalCash held at 2147483647"), 1u);
}

}  // namespace
}  // namespace gametest
