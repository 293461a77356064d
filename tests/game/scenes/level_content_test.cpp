/*
 * Checks the level file from two sides: the shipped levels.json must load and make sense as a
 * mission, and broken content must be refused with an exact message. The broken cases are built as
 * text by withLevels and go straight to the parser, while the shipped and the nonexistent file go
 * through loadLevelContent.
 */
#include "game/scenes/level_content.h"

#include <gtest/gtest.h>

#include "game/scenes/data_file.h"

using namespace game;

namespace {

TEST(LevelContentTest, ShippedFileHoldsTheMission) {
  LevelContent c;
  std::string error;
  ASSERT_TRUE(loadLevelContent(dataPath("levels.json"), c, error)) << error;
  const Mission& m = c.Missions.at(0);
  EXPECT_FALSE(m.name.empty());
  EXPECT_FALSE(m.description.empty());
  ASSERT_GE(m.Levels.size(), 10u);
  ASSERT_EQ(c.layouts.size(), m.Levels.size());
  int snipers = 0;
  // Together with the rule below that targets never fall from one level to the next, this puts the
  // target of each level at 3 or more.
  EXPECT_GE(m.Levels[0].target, 3);
  for (std::size_t i = 0; i < m.Levels.size(); ++i) {
    SCOPED_TRACE(i);
    const Level& l = m.Levels[i];
    EXPECT_FALSE(l.objective.empty());
    if (i > 0) {
      // Rewards must rise with each level, while a target may stay the same.
      EXPECT_GT(l.reward, m.Levels[i - 1].reward);
      EXPECT_GE(l.target, m.Levels[i - 1].target);
    }
    snipers += l.isSniperLevel ? 1 : 0;
    EXPECT_FALSE(c.layouts[i].buildings.empty());
    EXPECT_FALSE(c.layouts[i].walls.empty());
    EXPECT_FALSE(c.layouts[i].crates.empty());
    // Areas lie apart on the one terrain.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(glm::length(c.layouts[i].area - c.layouts[j].area), 100.f);
  }
  EXPECT_GE(snipers, 2);
}

// A small layout that the parser accepts, as the good case at the end shows.
const char* kLayout = R"({"area":[0,0,0],"PlayerStartPose":{"position":[0,0,0]}})";

// Takes the levels as JSON text already joined by commas, and the number of layouts to write. Two
// levels with a count of 1 give the mismatch that the first case needs.
std::string withLevels(const std::string& levels, int layouts) {
  std::string l;
  for (int i = 0; i < layouts; ++i)
    l += (i ? "," : "") + std::string(kLayout);
  return R"({"Missions":[{"name":"M","description":"D","Levels":[)" + levels +
         R"(]}],"Layouts":[)" + l + "]}";
}

TEST(LevelContentTest, RejectsBadFilesNamingEntryAndProblem) {
  const std::string one = R"({"objective":"o","reward":10,"target":3})";
  // Each case has a single fault, so the message is certain to be about it. The malformed reward
  // sits in the second level to prove that the index is counted, and two layouts go with it so
  // that their number is right.
  const struct {
    const char* name;
    std::string json;
    std::string error;
  } cases[] = {
      {"fewer layouts", withLevels(one + "," + one, 1),
       "levels.json: Layouts: has 1 layouts for 2 levels of mission 0"},
      {"target below 1", withLevels(R"({"objective":"o","reward":10,"target":0})", 1),
       "levels.json: Missions[0].Levels[0].target: must be at least 1"},
      {"malformed reward", withLevels(one + R"(,{"objective":"o","reward":"x","target":3})", 2),
       "levels.json: Missions[0].Levels[1].reward: expected a whole number"},
      {"missing objective", withLevels(R"({"reward":10,"target":3})", 1),
       "levels.json: Missions[0].Levels[0].objective: missing"},
      {"bad start pose",
       R"({"Missions":[{"name":"M","description":"D","Levels":[{"objective":"o","reward":1,"target":1}]}],"Layouts":[{"area":[0,0,0],"PlayerStartPose":{"position":[0,0]}}]})",
       "levels.json: Layouts[0].PlayerStartPose.position: expected [x, y, z]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelContent out;
    std::string error;
    // The file name is just a label here, put in front of the message; the JSON is already parsed.
    EXPECT_FALSE(parseLevelContent(nlohmann::json::parse(c.json), "levels.json", out, error));
    EXPECT_EQ(error, c.error);
    // A refused file must leave no missions behind, even when its first level was good and the
    // second was not.
    EXPECT_TRUE(out.Missions.empty());
  }
  LevelContent out;
  std::string error;
  // The helper's output passes when nothing is broken, so the refusals above come from the faults
  // and not from the frame around them.
  EXPECT_TRUE(parseLevelContent(nlohmann::json::parse(withLevels(one, 1)), "f", out, error));
  EXPECT_FALSE(loadLevelContent("/nonexistent/levels.json", out, error));
  EXPECT_EQ(error, "/nonexistent/levels.json: cannot open the file");
}

}  // namespace
