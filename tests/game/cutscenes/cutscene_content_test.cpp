/*
 * Loads the shipped cutscene data and checks its jump positions, then feeds the parser short JSON
 * texts that each have one problem. Every refusal must give the exact error and leave the jump
 * positions empty.
 */
#include "game/scenes/cutscene_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/scenes/data_file.h"

namespace {

TEST(CutsceneContentTest, ShippedFileHasAJumpPositionForEveryLevel) {
  game::CutsceneContent c;
  std::string error;
  ASSERT_TRUE(game::loadCutsceneContent(game::dataPath("cutscene.json"), c, error)) << error;
  // One position for each of twelve levels; adding a level means adding an entry and changing this
  // count.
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
  // The first two cases carry a complete boarding block, so the complaint can only concern the
  // positions. Height 0 is refused as not above the ground, while the last case uses height 9 and
  // fails on the absent boarding block alone.
  for (const Case& c : {
           Case{"{" + boarding + R"(, "jumpPositions": []})",
                "data/cutscene.json: jumpPositions: needs one entry per level"},
           Case{"{" + boarding + R"(, "jumpPositions": [{"position": [1, 0, 2]}]})",
                "data/cutscene.json: jumpPositions[0].position: must be above the ground"},
           Case{R"({"jumpPositions": [{"position": [1, 9, 2]}]})",
                "data/cutscene.json: boarding: missing"},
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

}  // namespace
