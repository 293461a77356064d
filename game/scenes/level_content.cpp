/*
 * Turns the JSON of the level file into a LevelContent, checking values as it goes. Both entry
 * points hand the same read function to a shared content helper, so a file on disk and an already
 * parsed document obey the same rules. From there control runs down the tree: missions with their
 * levels, then layouts with their props and soldiers. A broken rule is reported through fail on
 * the node at fault, and no reader carries on with a bad value. The last check ties the two halves
 * together, because layouts are matched to the levels of the first mission by count.
 */
#include "game/scenes/level_content.h"

#include <nlohmann/json.hpp>

#include "game/scenes/data_file.h"

namespace game {

namespace {

// All three sides must be above zero, so a flat wall with a size of 4, 3, 0 is refused. Yaw may be
// left out and is then 0.
PropDef readProp(const DataNode& n) {
  PropDef p;
  p.position = n["position"].vec3();
  p.size = n["size"].vec3();
  if (p.size.x <= 0.f || p.size.y <= 0.f || p.size.z <= 0.f) n["size"].fail("must be positive");
  p.yaw = n.number("yaw", 0.f);
  return p;
}

// A missing key gives an empty list, so a layout may have no walls or crates at all. File order is
// kept, and the scenery depends on it: the first two buildings get the roof pieces.
std::vector<PropDef> readProps(const DataNode& layout, const std::string& key) {
  std::vector<PropDef> props;
  if (!layout.has(key)) return props;
  DataNode list = layout[key];
  for (std::size_t i = 0; i < list.size(); ++i)
    props.push_back(readProp(list.at(i)));
  return props;
}

// Returns the place of the name in the list, so the order in which a caller writes the names fixes
// the stored number: with IDLE, WALKER the text WALKER gives 1. The match is exact, including
// case. Nothing is returned after the failure, so this relies on fail not coming back.
int behaveByName(const DataNode& n, std::initializer_list<const char*> names) {
  const std::string name = n.text();
  int value = 0;
  for (const char* known : names) {
    if (name == known) return value;
    ++value;
  }
  std::string list;
  for (const char* known : names)
    list += (list.empty() ? "" : " or ") + std::string(known);
  n.fail("unknown behaviour '" + name + "' (" + list + ")");
}

// An empty result means the file did not set the value, which stays distinct from a written 0.
// With positive set, 0 is refused as well: Health 0 fails while FireRate 0 passes.
std::optional<float> tuning(const DataNode& n, const std::string& key, bool positive) {
  if (!n.has(key)) return std::nullopt;
  const float v = n[key].number();
  if (v < 0.f || (positive && v == 0.f))
    n[key].fail(positive ? "must be positive" : "must not be negative");
  return v;
}

SoldierDef readSoldier(const DataNode& n) {
  SoldierDef s;
  s.position = n["position"].vec3();
  s.yaw = n.number("yaw", 0.f);
  s.startBehave = n.has("start") ? behaveByName(n["start"], {"IDLE", "WALKER"}) : 0;
  // Left out, this is 0, the same as WAYPOINTS, so a soldier with neither key still needs
  // waypoints. The one pairing that may go without them is IDLE with FOLLOWER.
  s.alertBehave = n.has("alert") ? behaveByName(n["alert"], {"WAYPOINTS", "FOLLOWER"}) : 0;
  if (n.has("waypoints")) {
    DataNode points = n["waypoints"];
    for (std::size_t i = 0; i < points.size(); ++i)
      s.waypoints.push_back(points.at(i).vec3());
  }
  // Both patrol styles walk the container; an empty one would leave the soldier standing.
  if (s.waypoints.empty() && (s.startBehave == 1 || s.alertBehave == 0))
    (n.has("waypoints") ? n["waypoints"] : n)
        .fail(std::string(s.startBehave == 1 ? "a WALKER" : "a WAYPOINTS soldier") +
              " needs waypoints");
  s.canAlertOther = n.boolean("canAlertOther", false);
  s.isRandom = n.boolean("isRandom", false);
  // The struct's own default is the fallback, so the default radius lives in one place.
  s.detectorRadius = n.number("detectorRadius", s.detectorRadius);
  if (s.detectorRadius <= 0.f) n["detectorRadius"].fail("must be positive");
  s.StayTime = tuning(n, "StayTime", false);
  s.ShootingDistance = tuning(n, "ShootingDistance", false);
  s.ShootTime = tuning(n, "ShootTime", false);
  s.FireRate = tuning(n, "FireRate", false);
  s.Health = tuning(n, "Health", true);
  s.walkSpeed = tuning(n, "walkSpeed", true);
  s.runSpeed = tuning(n, "runSpeed", true);
  s.PlayerDamageApply = tuning(n, "PlayerDamageApply", false);
  return s;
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

// Area, start pose and start position are read without a default; the prop lists, soldiers and
// bullet count may be left out.
LayoutDef readLayout(const DataNode& n) {
  LayoutDef d;
  d.area = n["area"].vec3();
  DataNode start = n["PlayerStartPose"];
  d.startPosition = start["position"].vec3();
  d.startYaw = start.number("yaw", 0.f);
  d.buildings = readProps(n, "buildings");
  d.walls = readProps(n, "walls");
  d.crates = readProps(n, "crates");
  if (n.has("soldiers")) {
    DataNode list = n["soldiers"];
    for (std::size_t i = 0; i < list.size(); ++i)
      d.soldiers.push_back(readSoldier(list.at(i)));
  }
  // A layout that says nothing gets 5 rounds; a written 0 is accepted.
  d.SniperBullets = n.integer("SniperBullets", 5);
  if (d.SniperBullets < 0) n["SniperBullets"].fail("must not be negative");
  return d;
}

// Appends to the lists in out, so it expects them to be empty on entry.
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
  // Mission 0 exists here because an empty mission list has already failed. Ten levels in it need
  // exactly ten layouts; the level counts of later missions are not compared.
  const std::size_t n = out.Missions[0].Levels.size();
  if (out.layouts.size() != n)
    layouts.fail("has " + std::to_string(out.layouts.size()) + " layouts for " + std::to_string(n) +
                 " levels of mission 0");
}

}  // namespace

bool parseLevelContent(const nlohmann::json& j, const std::string& fileName, LevelContent& out,
                       std::string& error) {
  return parseContent(j, fileName, out, error,
                      [](const DataNode& n, LevelContent& c) { read(n, c); });
}

bool loadLevelContent(const std::string& path, LevelContent& out, std::string& error) {
  return loadContent(path, out, error, [](const DataNode& n, LevelContent& c) { read(n, c); });
}

}  // namespace game
