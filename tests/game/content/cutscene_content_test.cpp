/*
 * Checks the cutscene data at three depths: the shipped file loaded from disk, small JSON texts
 * handed straight to the parser, and the comparison of a loaded cutscene with the loaded levels.
 * The parser takes a file name only to put it in front of its messages, so the bad entries need no
 * files. The comparison works on two contents that have each loaded without error, since neither
 * file alone can show a mismatch.
 */
#include "game/content/cutscene_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/scenes/game_setup.h"

namespace {

TEST(CutsceneContentTest, ShippedFileHasAJumpPositionForEveryLevel) {
  game::CutsceneContent c;
  std::string error;
  ASSERT_TRUE(game::loadCutsceneContent(game::dataPath("cutscene.json"), c, error)) << error;
  EXPECT_EQ(c.jumpPositions.size(), 12u);
  // The free fall takes about 190 units before the parachute opens by itself.
  for (const auto& p : c.jumpPositions)
    EXPECT_GT(p.position.y, 200.f);
}

TEST(CutsceneContentTest, BadEntriesNameFileEntryAndProblem) {
  const std::string boarding =
      R"("boarding": {"figureStart": [0,0,0], "stopAt": [0,0,1], "walkTarget": [0,0,2],
          "helicopter": [0,0,3]})";
  struct Case {
    std::string json;
    std::string error;
  };
  // Apart from the case that leaves it out, every text has a complete boarding block, so the error
  // comes from the other entry. 1e300 is valid JSON but too large for a float, hence its own
  // message. The terrain case also has an empty jumpPositions, and the expected error shows that
  // the terrain size is reported first.
  for (const Case& c : {
           Case{"{" + boarding + R"(, "jumpPositions": []})",
                "data/cutscene.json: jumpPositions: needs one entry per level"},
           Case{"{" + boarding + R"(, "jumpPositions": [{"position": [1, 0, 2]}]})",
                "data/cutscene.json: jumpPositions[0].position: must be above the ground"},
           Case{R"({"jumpPositions": [{"position": [1, 9, 2]}]})",
                "data/cutscene.json: boarding: missing"},
           Case{"{" + boarding + R"(, "jumpPositions": [{"position": [1, 1e300, 2]}]})",
                "data/cutscene.json: jumpPositions[0].position[1]: number out of range"},
           Case{"{" + boarding + R"(, "terrainSize": [1e6, 1, 10], "jumpPositions": []})",
                "data/cutscene.json: terrainSize[0]: must be at most 1000"},
           Case{"{" + boarding + R"(, "jumpPositions": [{"position": [1, 9, 2], "yaw": -1e9}]})",
                "data/cutscene.json: jumpPositions[0].yaw: must be at least -720"},
       }) {
    SCOPED_TRACE(c.json);
    game::CutsceneContent out;
    std::string error;
    EXPECT_FALSE(game::parseCutsceneContent(nlohmann::json::parse(c.json), "data/cutscene.json",
                                            out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.jumpPositions.empty());
  }
}

// A cutscene with fewer jump positions than levels soft-locks the insertion of the others.
TEST(CutsceneContentTest, CrossCheckWantsAJumpPositionForEveryLevel) {
  game::LevelContent levels;
  game::CutsceneContent cutscene;
  std::string error;
  ASSERT_TRUE(game::loadLevelContent(game::dataPath("levels.json"), levels, error)) << error;
  ASSERT_TRUE(game::loadCutsceneContent(game::dataPath("cutscene.json"), cutscene, error)) << error;
  EXPECT_TRUE(game::crossCheckContent(levels, "levels.json", cutscene, "cutscene.json", error));
  // Cutting the 12 entries to 3 leaves each entry valid, so only the count can fail.
  cutscene.jumpPositions.resize(3);
  EXPECT_FALSE(game::crossCheckContent(levels, "levels.json", cutscene, "cutscene.json", error));
  EXPECT_EQ(error,
            "cutscene.json: jumpPositions: has 3 entries for the 12 levels of mission 0 in "
            "levels.json");
}

}  // namespace
