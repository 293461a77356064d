#include "game/scenes/level_content.h"

#include "game/scenes/data_file.h"

namespace game {

namespace {

PropDef readProp(const DataNode& n) {
  PropDef p;
  p.position = n["position"].vec3();
  p.size = n["size"].vec3();
  if (p.size.x <= 0.f || p.size.y <= 0.f || p.size.z <= 0.f) n["size"].fail("must be positive");
  p.yaw = n.number("yaw", 0.f);
  return p;
}

std::vector<PropDef> readProps(const DataNode& layout, const std::string& key) {
  std::vector<PropDef> props;
  if (!layout.has(key)) return props;
  DataNode list = layout[key];
  for (std::size_t i = 0; i < list.size(); ++i)
    props.push_back(readProp(list.at(i)));
  return props;
}

Level readLevel(const DataNode& n) {
  Level l;
  l.objective = n["objective"].text();
  l.reward = n["reward"].integer();
  if (l.reward < 0) n["reward"].fail("must not be negative");
  l.target = n["target"].integer();
  if (l.target < 1) n["target"].fail("must be at least 1");
  l.isSniperLevel = n.boolean("isSniperLevel", false);
  return l;
}

LayoutDef readLayout(const DataNode& n) {
  LayoutDef d;
  d.area = n["area"].vec3();
  DataNode start = n["PlayerStartPose"];
  d.startPosition = start["position"].vec3();
  d.startYaw = start.number("yaw", 0.f);
  d.buildings = readProps(n, "buildings");
  d.walls = readProps(n, "walls");
  d.crates = readProps(n, "crates");
  d.SniperBullets = n.integer("SniperBullets", 5);
  if (d.SniperBullets < 0) n["SniperBullets"].fail("must not be negative");
  return d;
}

void read(const DataNode& root, LevelContent& out) {
  out.terrainSize = root.vec3("terrainSize", out.terrainSize);
  DataNode missions = root["Missions"];
  if (missions.size() == 0) missions.fail("needs at least one mission");
  for (std::size_t m = 0; m < missions.size(); ++m) {
    DataNode mn = missions.at(m);
    Mission mission;
    mission.name = mn["name"].text();
    mission.description = mn["description"].text();
    DataNode levels = mn["Levels"];
    for (std::size_t i = 0; i < levels.size(); ++i)
      mission.Levels.push_back(readLevel(levels.at(i)));
    if (mission.Levels.empty()) levels.fail("needs at least one level");
    out.Missions.push_back(std::move(mission));
  }
  DataNode layouts = root["Layouts"];
  for (std::size_t i = 0; i < layouts.size(); ++i)
    out.layouts.push_back(readLayout(layouts.at(i)));
  const std::size_t n = out.Missions[0].Levels.size();
  if (out.layouts.size() != n)
    layouts.fail("has " + std::to_string(out.layouts.size()) + " layouts for " + std::to_string(n) +
                 " levels of mission 0");
}

}  // namespace

bool parseLevelContent(const nlohmann::json& j, const std::string& fileName, LevelContent& out,
                       std::string& error) {
  LevelContent content;
  try {
    read(DataNode(fileName, "", &j), content);
  } catch (const DataError& e) {
    error = e.what();
    out = {};
    return false;
  }
  out = std::move(content);
  return true;
}

bool loadLevelContent(const std::string& path, LevelContent& out, std::string& error) {
  nlohmann::json j;
  try {
    j = readDataFile(path);
  } catch (const DataError& e) {
    error = e.what();
    out = {};
    return false;
  }
  return parseLevelContent(j, path, out, error);
}

}  // namespace game
