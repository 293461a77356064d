/*
 * Checks the level file from two sides: the shipped one must describe a playable mission, and
 * damaged ones must be refused with a message naming the entry and the problem. The damaged texts
 * come from small builders or from one good JSON value with a single change, so that each case has
 * one cause. Layouts are matched to the levels of mission 0 by index, which is why counts and
 * targets are compared across the two lists. The parser works on JSON in memory, while the loader
 * reads a path and is also tested for reading the same file repeatedly.
 */
#include "game/content/level_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "game/content/data_file.h"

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
  // The loop below uses one index for both lists, so differing lengths have to stop the test here.
  ASSERT_EQ(c.layouts.size(), m.Levels.size());
  int snipers = 0;
  EXPECT_GE(m.Levels[0].target, 3);
  for (std::size_t i = 0; i < m.Levels.size(); ++i) {
    SCOPED_TRACE(i);
    const Level& l = m.Levels[i];
    EXPECT_FALSE(l.objective.empty());
    // Rewards must rise from level to level, while targets may stay equal but never drop. The
    // first level has no predecessor to compare with.
    if (i > 0) {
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

// Three soldiers, enough for the targets below.
const char* kLayout =
    R"({"area":[0,0,0],"PlayerStartPose":{"position":[0,0,0]},"soldiers":[{"position":[1,0,2],"alert":"FOLLOWER"},{"position":[2,0,2],"alert":"FOLLOWER"},{"position":[3,0,2],"alert":"FOLLOWER"}]})";

// The levels are inserted as given, so the caller supplies the commas between them. The number of
// layouts is independent of them, which lets a case build a mismatch: two levels with a count of 1
// give "has 1 layouts for 2 levels". Every layout has three soldiers, so a target of up to 3 can
// be met.
std::string withLevels(const std::string& levels, int layouts) {
  std::string l;
  for (int i = 0; i < layouts; ++i) {
    // The comma goes before every layout but the first, because JSON allows none after the last.
    if (i) l += ',';
    l += kLayout;
  }
  return R"({"Missions":[{"name":"M","description":"D","Levels":[)" + levels +
         R"(]}],"Layouts":[)" + l + "]}";
}

TEST(LevelContentTest, RejectsBadFilesNamingEntryAndProblem) {
  const std::string one = R"({"objective":"o","reward":10,"target":3})";
  // Where a case has two levels and the second is the bad one, the expected path says Levels[1],
  // which proves that the index is that of the failing entry and not just the first.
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
    EXPECT_FALSE(parseLevelContent(nlohmann::json::parse(c.json), "levels.json", out, error));
    EXPECT_EQ(error, c.error);
    // A refused file must leave nothing behind, not even the entries that were read before the bad
    // one.
    EXPECT_TRUE(out.Missions.empty());
  }
  LevelContent out;
  std::string error;
  // The same builder with a good level passes, so the refusals above are due to the changed values
  // and not to the builder's frame.
  EXPECT_TRUE(parseLevelContent(nlohmann::json::parse(withLevels(one, 1)), "f", out, error));
  EXPECT_FALSE(loadLevelContent("/nonexistent/levels.json", out, error));
  EXPECT_EQ(error, "/nonexistent/levels.json: cannot open the file");
}

// Reading the same file again reuses what was read, so a file that changed in between must be
// read afresh, and a file gone bad must fail rather than hand back the old content.
TEST(LevelContentTest, ReadingAgainSeesTheFileAsItIsNow) {
  // The process id keeps test processes that run at the same time from writing to each other's
  // file.
  const std::string path =
      ::testing::TempDir() + "levels-read-again-" + std::to_string(getpid()) + ".json";
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // file is loaded.
  const auto write = [&](const std::string& text) { std::ofstream(path, std::ios::trunc) << text; };
  const auto level = [](int reward) {
    return R"({"objective":"o","reward":)" + std::to_string(reward) + R"(,"target":3})";
  };
  LevelContent out;
  std::string error;
  // The second 10 is an unchanged file, and 20 is a change that keeps the length in bytes, so file
  // size alone could not reveal it. The last 10 brings back an earlier text, which must not return
  // the content of the round before.
  for (int reward : {10, 10, 20, 10}) {
    SCOPED_TRACE(reward);
    write(withLevels(level(reward), 1));
    ASSERT_TRUE(loadLevelContent(path, out, error)) << error;
    EXPECT_EQ(out.Missions.at(0).Levels.at(0).reward, reward);
  }
  // Dropping the first character removes the opening brace. The output still holds the mission
  // from the last round, so finding it empty afterwards shows that a failed load clears it.
  write(withLevels(level(10), 1).substr(1));
  EXPECT_FALSE(loadLevelContent(path, out, error));
  EXPECT_EQ(error, path + ": not valid JSON");
  EXPECT_TRUE(out.Missions.empty());
  // This text is valid JSON again and is refused for its content, a target of 0, so both kinds of
  // failure are covered for a path that loaded well before.
  write(withLevels(R"({"objective":"o","reward":10,"target":0})", 1));
  EXPECT_FALSE(loadLevelContent(path, out, error));
  EXPECT_TRUE(out.Missions.empty());
  std::filesystem::remove(path);
}

// What passed the old check and then broke the bake, the physics or the level's end: each case
// changes one value of a good file.
TEST(LevelContentTest, RejectsNumbersOutsideTheirRangesAndUnwinnableLevels) {
  const nlohmann::json good =
      nlohmann::json::parse(withLevels(R"({"objective":"o","reward":10,"target":3})", 1));
  struct Case {
    const char* pointer;
    nlohmann::json value;
    std::string error;
  };
  // Each limit is approached with a value of the right type, so the range check and not the type
  // check has to answer: 2147483647 still fits an int but exceeds the largest reward of 1000000.
  // Values such as 1e300 do not fit a float and get a message of their own. The good file gives no
  // terrain size, so the area case shows the default of 400 by 400, whose edges lie 200 from the
  // centre; 5000 is far outside. The last two cases break one rule from both ends, by raising the
  // target to 4 and by removing the soldiers.
  const Case cases[] = {
      {"/terrainSize", {1e7, 1, 400}, "terrainSize[0]: must be at most 1000"},
      {"/terrainSize", {1e300, 1, 400}, "terrainSize[0]: number out of range"},
      {"/terrainSize", {400, 1, 0}, "terrainSize[2]: must be at least 10"},
      {"/terrainSize", {-400, 1, 400}, "terrainSize[0]: must be at least 10"},
      {"/terrainSize", {400, 0, 400}, "terrainSize[1]: must be at least 0.1"},
      {"/Layouts/0/buildings", R"([{"position":[0,1,0],"size":[3e9,1,1]}])"_json,
       "Layouts[0].buildings[0].size[0]: must be at most 500"},
      {"/Layouts/0/crates", R"([{"position":[0,1e300,0],"size":[1,1,1]}])"_json,
       "Layouts[0].crates[0].position[1]: number out of range"},
      {"/Layouts/0/walls", R"([{"position":[0,1,0],"size":[1,1,1],"yaw":1e9}])"_json,
       "Layouts[0].walls[0].yaw: must be at most 720"},
      {"/Layouts/0/area",
       {5000, 0, 0},
       "Layouts[0].area: lies outside the terrain (400 by 400 around 0)"},
      {"/Layouts/0/PlayerStartPose/position",
       {0, -20000, 0},
       "Layouts[0].PlayerStartPose.position[1]: must be at least -10000"},
      {"/Layouts/0/soldiers/0/walkSpeed", 1e300,
       "Layouts[0].soldiers[0].walkSpeed: number out of range"},
      {"/Layouts/0/soldiers/0/runSpeed", 500,
       "Layouts[0].soldiers[0].runSpeed: must be at most 100"},
      {"/Layouts/0/SniperBullets", 2147483647, "Layouts[0].SniperBullets: must be at most 100000"},
      {"/Missions/0/Levels/0/reward", 2147483647,
       "Missions[0].Levels[0].reward: must be at most 1000000"},
      {"/Missions/0/Levels/0/target", 4,
       "Missions[0].Levels[0].target: is 4 but layout 0 has 3 soldiers"},
      {"/Layouts/0/soldiers", nlohmann::json::array(),
       "Missions[0].Levels[0].target: is 3 but layout 0 has 0 soldiers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    nlohmann::json j = good;
    // Assigning through the pointer also creates a key that the good file lacks, such as
    // terrainSize or walkSpeed. Working on a copy keeps the cases independent.
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    LevelContent out;
    std::string error;
    EXPECT_FALSE(parseLevelContent(j, "levels.json", out, error));
    EXPECT_EQ(error, "levels.json: " + c.error);
  }
  LevelContent out;
  std::string error;
  nlohmann::json j = good;
  // The limits themselves are allowed: 1000 is the largest and 10 the smallest accepted ground
  // size.
  j["terrainSize"] = {1000, 100, 10};
  EXPECT_TRUE(parseLevelContent(j, "levels.json", out, error)) << error;
}

// One level whose layout holds the given soldier entries.
std::string withSoldiers(const std::string& soldiers) {
  // The target is 1 and every case passes at least two soldiers, so the rule about winnable levels
  // cannot be what refuses the file.
  return R"({"Missions":[{"name":"M","description":"D","Levels":[{"objective":"o","reward":1,"target":1}]}],"Layouts":[{"area":[0,0,0],"PlayerStartPose":{"position":[0,0,0]},"soldiers":[)" +
         soldiers + "]}]}";
}

TEST(LevelContentTest, RejectsBadSoldierEntries) {
  // A good soldier comes first in every case, so the errors must point to soldiers[1].
  const std::string idle = R"({"position":[1,0,2],"start":"IDLE","alert":"FOLLOWER"})";
  // Leaving out alert means WAYPOINTS, which needs a list of points. That is why the cases about
  // other fields say FOLLOWER: otherwise the missing waypoints could be reported instead. An empty
  // list is reported at the list itself, a missing one at the soldier.
  const struct {
    const char* name;
    std::string soldier;
    std::string error;
  } cases[] = {
      {"unknown start behaviour", R"({"position":[1,0,2],"start":"SLEEPER","alert":"FOLLOWER"})",
       "Layouts[0].soldiers[1].start: unknown behaviour 'SLEEPER' (IDLE or WALKER)"},
      {"unknown alert behaviour", R"({"position":[1,0,2],"alert":"HIDER"})",
       "Layouts[0].soldiers[1].alert: unknown behaviour 'HIDER' (WAYPOINTS or FOLLOWER)"},
      {"missing position", R"({"start":"IDLE","alert":"FOLLOWER"})",
       "Layouts[0].soldiers[1].position: missing"},
      {"walker without waypoints", R"({"position":[1,0,2],"start":"WALKER","alert":"FOLLOWER"})",
       "Layouts[0].soldiers[1]: a WALKER needs waypoints"},
      {"waypoint soldier with an empty list",
       R"({"position":[1,0,2],"start":"IDLE","alert":"WAYPOINTS","waypoints":[]})",
       "Layouts[0].soldiers[1].waypoints: a WAYPOINTS soldier needs waypoints"},
      {"alert left at its default needs waypoints too", R"({"position":[1,0,2]})",
       "Layouts[0].soldiers[1]: a WAYPOINTS soldier needs waypoints"},
      {"bad waypoint", R"({"position":[1,0,2],"alert":"WAYPOINTS","waypoints":[[1,0,2],[3]]})",
       "Layouts[0].soldiers[1].waypoints[1]: expected [x, y, z]"},
      {"negative stay time", R"({"position":[1,0,2],"alert":"FOLLOWER","StayTime":-1})",
       "Layouts[0].soldiers[1].StayTime: must not be negative"},
      {"negative damage", R"({"position":[1,0,2],"alert":"FOLLOWER","PlayerDamageApply":-3})",
       "Layouts[0].soldiers[1].PlayerDamageApply: must not be negative"},
      {"zero health", R"({"position":[1,0,2],"alert":"FOLLOWER","Health":0})",
       "Layouts[0].soldiers[1].Health: must be positive"},
      {"zero detector", R"({"position":[1,0,2],"alert":"FOLLOWER","detectorRadius":0})",
       "Layouts[0].soldiers[1].detectorRadius: must be positive"},
      {"behaviour as a number", R"({"position":[1,0,2],"start":1,"alert":"FOLLOWER"})",
       "Layouts[0].soldiers[1].start: expected text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelContent out;
    std::string error;
    EXPECT_FALSE(parseLevelContent(nlohmann::json::parse(withSoldiers(idle + "," + c.soldier)),
                                   "levels.json", out, error));
    EXPECT_EQ(error, "levels.json: " + c.error);
  }
  LevelContent out;
  std::string error;
  ASSERT_TRUE(parseLevelContent(
      nlohmann::json::parse(withSoldiers(
          idle +
          R"(,{"position":[4,0,5],"yaw":90,"start":"WALKER","alert":"WAYPOINTS","waypoints":[[1,0,1],[9,0,9]],"isRandom":true,"canAlertOther":true,"detectorRadius":7,"FireRate":0.5})")),
      "levels.json", out, error))
      << error;
  ASSERT_EQ(out.layouts[0].soldiers.size(), 2u);
  const SoldierDef& a = out.layouts[0].soldiers[0];
  // The words are stored as numbers: IDLE is 0 and WALKER 1 for the start, WAYPOINTS is 0 and
  // FOLLOWER 1 for the alert. This soldier is IDLE and FOLLOWER, so 0 and 1; the second one is the
  // reverse.
  EXPECT_EQ(a.startBehave, 0);
  EXPECT_EQ(a.alertBehave, 1);
  EXPECT_FALSE(a.FireRate.has_value()) << "left to the soldier's own default";
  const SoldierDef& b = out.layouts[0].soldiers[1];
  EXPECT_EQ(b.startBehave, 1);
  EXPECT_EQ(b.alertBehave, 0);
  EXPECT_EQ(b.waypoints.size(), 2u);
  EXPECT_TRUE(b.isRandom && b.canAlertOther);
  EXPECT_FLOAT_EQ(b.detectorRadius, 7.f);
  // An absent rate would become 0 here and fail the comparison.
  EXPECT_FLOAT_EQ(b.FireRate.value_or(0.f), 0.5f);
}

// True when the ground point lies within `margin` of the footprint of a prop turned by its yaw.
bool insideProp(const PropDef& p, engine::Vec3 point, float margin) {
  // The point is moved into the prop's own frame: first taken relative to its centre, then turned
  // back by its yaw, after which the footprint is a plain rectangle. With a width of 4 and a
  // margin of 0.6, the point is inside while its local x is less than 2.6 from the centre and z
  // passes likewise. Height is ignored.
  const engine::Vec3 local =
      glm::inverse(engine::eulerToQuat({0.f, p.yaw, 0.f})) * (point - p.position);
  return std::abs(local.x) < p.size.x * 0.5f + margin &&
         std::abs(local.z) < p.size.z * 0.5f + margin;
}

TEST(LevelContentTest, ShippedSoldiersStandOnOpenGroundOfTheirArea) {
  LevelContent c;
  std::string error;
  ASSERT_TRUE(loadLevelContent(dataPath("levels.json"), c, error)) << error;
  int walkers = 0, idlers = 0, followers = 0, patrollers = 0, alerters = 0, randoms = 0;
  for (std::size_t i = 0; i < c.layouts.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LayoutDef& d = c.layouts[i];
    // Every target has to be reachable by killing the soldiers that are there.
    EXPECT_GE(d.soldiers.size(), static_cast<std::size_t>(c.Missions[0].Levels[i].target));
    if (i > 0) {
      EXPECT_GE(d.soldiers.size(), c.layouts[i - 1].soldiers.size());
    }
    for (std::size_t k = 0; k < d.soldiers.size(); ++k) {
      SCOPED_TRACE("soldier " + std::to_string(k));
      const SoldierDef& s = d.soldiers[k];
      (s.startBehave == 1 ? walkers : idlers)++;
      (s.alertBehave == 1 ? followers : patrollers)++;
      alerters += s.canAlertOther;
      randoms += s.isRandom;
      // The standing place is added to a copy of the waypoints, so all the points a soldier is
      // given pass the same checks.
      std::vector<engine::Vec3> spots = s.waypoints;
      spots.push_back(s.position);
      // Positions count from the level's own area. With areas 150 apart, a reach of under 70 on
      // both sides leaves more than 10 between the soldiers of neighbouring levels.
      for (engine::Vec3 p : spots) {
        EXPECT_EQ(p.y, 0.f) << "on the ground";
        // Areas are 150 apart: keep clear of the neighbours.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 70.f);
        // The margin of 0.6 keeps a soldier's centre off the props' edges and not merely outside
        // them.
        for (const auto* props : {&d.buildings, &d.walls, &d.crates})
          for (const PropDef& prop : *props)
            EXPECT_FALSE(insideProp(prop, p, 0.6f)) << p.x << ", " << p.z;
      }
      // A soldier that already hears the player where it stands would start the level alerted.
      if (!s.canAlertOther) {
        EXPECT_GT(glm::length(s.position - d.startPosition), s.detectorRadius);
      }
    }
  }
  // The counts run over all levels together, so a single level may lack a behaviour as long as the
  // shipped file uses each one somewhere.
  EXPECT_GT(walkers, 0);
  EXPECT_GT(idlers, 0);
  EXPECT_GT(followers, 0);
  EXPECT_GT(patrollers, 0);
  EXPECT_GT(alerters, 0);
  EXPECT_GT(randoms, 0);
}

}  // namespace
