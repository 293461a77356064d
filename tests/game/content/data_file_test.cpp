/*
 * Checks how content files are read: DataNode walks through parsed JSON and remembers the path it
 * took, so that the DataError it throws can name the file, the entry and the problem. Opening a
 * file reports its failures through the same exception.
 */
#include "game/content/data_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace game;

namespace {

// Returns an empty string when nothing is thrown, so a read that wrongly succeeds shows up as a
// mismatch.
std::string failure(const nlohmann::json& j, void (*read)(const DataNode&)) {
  try {
    read(DataNode("data/levels.json", "", &j));
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(DataFileTest, ErrorsNameFilePathAndProblem) {
  nlohmann::json j =
      nlohmann::json::parse(R"({"Levels":[{"target":3},{"target":"x"}],"pos":[1,2]})");
  EXPECT_EQ(failure(j, [](const DataNode& n) { n["Levels"].at(1)["target"].integer(); }),
            "data/levels.json: Levels[1].target: expected a whole number");
  EXPECT_EQ(failure(j, [](const DataNode& n) { n["Levels"].at(0)["reward"].integer(); }),
            "data/levels.json: Levels[0].reward: missing");
  EXPECT_EQ(failure(j, [](const DataNode& n) { n["pos"].vec3(); }),
            "data/levels.json: pos: expected [x, y, z]");
  EXPECT_EQ(failure(j, [](const DataNode& n) { n["Levels"].at(5); }),
            "data/levels.json: Levels[5]: missing");
  DataNode root("f", "", &j);
  // With a fallback a missing key gives 7; the same key without one threw "missing" above.
  EXPECT_EQ(root["Levels"].at(0).integer("reward", 7), 7);
  EXPECT_EQ(root["Levels"].at(0)["target"].integer(), 3);
}

// Content files are read only when they are regular files of a sane size: a FIFO would hang.
TEST(DataFileTest, ReadsOnlyRegularFilesOfASaneSize) {
  for (const std::string path : {"/dev/zero", "/tmp", "/nonexistent/x.json"}) {
    SCOPED_TRACE(path);
    try {
      readDataFile(path);
      ADD_FAILURE() << "read";
    } catch (const DataError& e) {
      // Only the start is compared: the path has to lead the message, whatever reason follows.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
