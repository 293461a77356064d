/*
 * Builds a LevelContent from the levels JSON and refuses values that break its limits or
 * contradict each other. The read runs in a fixed order, terrain, missions, then layouts, because
 * layouts are measured against the terrain and finally matched with the levels of mission 0. The
 * first problem throws DataError, which parseContent turns into a message and an empty result.
 * Loading by path puts a one-entry memory, shared by its callers under a mutex, in front of that
 * work.
 */
#include "game/content/level_content.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>
#include <optional>

#include "engine/core/format.h"
#include "engine/platform/content_file.h"

#include "game/content/content_limits.h"
#include "game/content/data_file.h"

namespace game {

namespace {

using namespace limits;

PropDef readProp(const DataNode& n) {
  PropDef p;
  p.position = n["position"].vec3(kCoordinate);
  p.size = n["size"].vec3(kPropSide);
  p.yaw = n.number("yaw", 0.f, kYaw);
  return p;
}

// Props go into the navigation bake, so their centres must lie over the terrain and within the
// heights the bake handles.
std::vector<PropDef> readProps(const DataNode& layout, const std::string& key, engine::Vec3 area,
                               engine::Vec3 terrain) {
  std::vector<PropDef> props;
  if (!layout.has(key)) return props;
  DataNode list = layout[key];
  // The capped size() runs before the first entry is read, so an overlong list fails at once and
  // under its own name. The other capped loops here work the same way.
  for (std::size_t i = 0; i < list.size(kMaxProps); ++i) {
    const PropDef p = readProp(list.at(i));
    // The file gives positions relative to the area, but the terrain is centred on 0. On a terrain
    // 400 wide, an area at x = 150 with a prop at x = 60 puts it at 210, past the edge at 200.
    const engine::Vec3 at = area + p.position;
    if (std::abs(at.x) > terrain.x * 0.5f || std::abs(at.z) > terrain.z * 0.5f)
      list.at(i)["position"].fail("lies outside the terrain");
    if (at.y < kHeight.lo || at.y > kHeight.hi)
      list.at(i)["position"].fail("lies outside the heights -100 to 1000 m");
    props.push_back(p);
  }
  return props;
}

// The result is the name's place in the list, so callers must list names in the order of the
// numbers SoldierDef documents: "WALKER" in {"IDLE", "WALKER"} gives 1. An unknown name ends in
// fail(), which does not return.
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

// An empty result means the key was left out, which stays distinct from an explicit 0.
std::optional<float> tuning(const DataNode& n, const std::string& key, const Limits& limits) {
  if (!n.has(key)) return std::nullopt;
  return n[key].number(limits);
}

SoldierDef readSoldier(const DataNode& n) {
  SoldierDef s;
  s.position = n["position"].vec3(kCoordinate);
  s.yaw = n.number("yaw", 0.f, kYaw);
  s.startBehave = n.has("start") ? behaveByName(n["start"], {"IDLE", "WALKER"}) : 0;
  // Leaving this out means WAYPOINTS, so a soldier with neither "start" nor "alert" still needs
  // waypoints. An IDLE soldier with FOLLOWER is the one combination that may go without.
  s.alertBehave = n.has("alert") ? behaveByName(n["alert"], {"WAYPOINTS", "FOLLOWER"}) : 0;
  if (n.has("waypoints")) {
    DataNode points = n["waypoints"];
    for (std::size_t i = 0; i < points.size(kMaxWaypoints); ++i)
      s.waypoints.push_back(points.at(i).vec3(kCoordinate));
  }
  // Both patrol styles walk the container; an empty one would leave the soldier standing.
  if (s.waypoints.empty() && (s.startBehave == 1 || s.alertBehave == 0))
    (n.has("waypoints") ? n["waypoints"] : n)
        .fail(std::string(s.startBehave == 1 ? "a WALKER" : "a WAYPOINTS soldier") +
              " needs waypoints");
  s.canAlertOther = n.boolean("canAlertOther", false);
  s.isRandom = n.boolean("isRandom", false);
  // The fallback is the struct's own initial value, so the default is kept in one place.
  s.detectorRadius = n.number("detectorRadius", s.detectorRadius, kRadius);
  s.StayTime = tuning(n, "StayTime", kDuration);
  s.ShootingDistance = tuning(n, "ShootingDistance", kDistance);
  s.ShootTime = tuning(n, "ShootTime", kDuration);
  s.FireRate = tuning(n, "FireRate", kDuration);
  s.Health = tuning(n, "Health", kHealth);
  s.walkSpeed = tuning(n, "walkSpeed", kSpeed);
  s.runSpeed = tuning(n, "runSpeed", kSpeed);
  s.PlayerDamageApply = tuning(n, "PlayerDamageApply", kDamage);
  return s;
}

Level readLevel(const DataNode& n) {
  Level l;
  l.objective = n["objective"].text();
  l.reward = n["reward"].integer(0, kMaxReward);
  // The cap is the most soldiers a layout may hold; the comparison with the actual number waits
  // until the layouts are read.
  l.target = n["target"].integer(1, static_cast<long long>(kMaxSoldiers));
  l.isSniperLevel = n.boolean("isSniperLevel", false);
  return l;
}

LayoutDef readLayout(const DataNode& n, engine::Vec3 terrain) {
  LayoutDef d;
  const DataNode area = n["area"];
  d.area = area.vec3(kCoordinate);
  // The area is checked before the props because readProps adds it to their positions. The edges
  // count as inside: a 400 m side allows -200 to 200.
  if (d.area.y < kHeight.lo || d.area.y > kHeight.hi)
    area.fail("lies outside the heights -100 to 1000 m");
  if (std::abs(d.area.x) > terrain.x * 0.5f || std::abs(d.area.z) > terrain.z * 0.5f)
    area.fail("lies outside the terrain (" + engine::formatShortest(terrain.x) + " by " +
              engine::formatShortest(terrain.z) + " around 0)");
  DataNode start = n["PlayerStartPose"];
  d.startPosition = start["position"].vec3(kCoordinate);
  d.startYaw = start.number("yaw", 0.f, kYaw);
  d.buildings = readProps(n, "buildings", d.area, terrain);
  d.walls = readProps(n, "walls", d.area, terrain);
  d.crates = readProps(n, "crates", d.area, terrain);
  if (n.has("soldiers")) {
    DataNode list = n["soldiers"];
    for (std::size_t i = 0; i < list.size(kMaxSoldiers); ++i)
      d.soldiers.push_back(readSoldier(list.at(i)));
  }
  d.SniperBullets = n.integer("SniperBullets", 5, 0, kMaxRounds);
  return d;
}

engine::Vec3 readTerrain(const DataNode& root, engine::Vec3 fallback) {
  if (!root.has("terrainSize")) return fallback;
  const DataNode t = root["terrainSize"];
  // A wrong length is reported for the whole entry before its components are read with their
  // separate ranges.
  t.vec3();  // the shape first
  return {t.at(0).number(kTerrainSide), t.at(1).number(kTerrainThickness),
          t.at(2).number(kTerrainSide)};
}

void read(const DataNode& root, LevelContent& out) {
  // Has to come first, since readLayout below takes the final terrain size.
  out.terrainSize = readTerrain(root, out.terrainSize);
  DataNode missions = root["Missions"];
  // Also guards Missions[0] further down, which would be out of bounds on an empty list.
  if (missions.size(kMaxMissions) == 0) missions.fail("needs at least one mission");
  for (std::size_t m = 0; m < missions.size(); ++m) {
    DataNode mn = missions.at(m);
    Mission mission;
    mission.name = mn["name"].text();
    mission.description = mn["description"].text();
    DataNode levels = mn["Levels"];
    for (std::size_t i = 0; i < levels.size(kMaxLevels); ++i)
      mission.Levels.push_back(readLevel(levels.at(i)));
    if (mission.Levels.empty()) levels.fail("needs at least one level");
    out.Missions.push_back(std::move(mission));
  }
  DataNode layouts = root["Layouts"];
  for (std::size_t i = 0; i < layouts.size(kMaxLevels); ++i)
    out.layouts.push_back(readLayout(layouts.at(i), out.terrainSize));
  const std::vector<Level>& levels = out.Missions[0].Levels;
  // The loop below uses one index for both lists, so their lengths must agree before it starts.
  if (out.layouts.size() != levels.size())
    layouts.fail("has " + std::to_string(out.layouts.size()) + " layouts for " +
                 std::to_string(levels.size()) + " levels of mission 0");
  // Each kill counts once, so a target above the soldiers could never be met.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Targets are at least 1, so a layout without soldiers fails here although "soldiers" is
    // optional. A target of 5 at level 2 with 4 soldiers reads "Missions[0].Levels[2].target: is 5
    // but layout 2 has 4 soldiers".
    const std::size_t soldiers = out.layouts[i].soldiers.size();
    if (static_cast<std::size_t>(levels[i].target) > soldiers)
      missions.at(0)["Levels"].at(i)["target"].fail("is " + std::to_string(levels[i].target) +
                                                    " but layout " + std::to_string(i) + " has " +
                                                    std::to_string(soldiers) + " soldiers");
  }
}

}  // namespace

bool parseLevelContent(const nlohmann::json& j, const std::string& fileName, LevelContent& out,
                       std::string& error) {
  return parseContent(j, fileName, out, error,
                      [](const DataNode& n, LevelContent& c) { read(n, c); });
}

bool loadLevelContent(const std::string& path, LevelContent& out, std::string& error) {
  // Start-up asks for this file several times (the content check, the level option, the first
  // scene, the gameplay scene), and reading it is a good part of a warm start: the same bytes
  // hand back what was read from them last time.
  struct LastRead {
    std::string path;
    std::string text;
    LevelContent content;
  };
  static std::mutex lastMutex;
  static std::optional<LastRead> last;

  std::string text;
  // The file is read on each call and just the parsing and checking are saved, so an edited file
  // is noticed by its text.
  if (!engine::readContentFile(path, text, error)) {
    out = {};
    return false;
  }
  {
    // Held for the comparison and copy, not while parsing. Two threads may therefore both parse
    // the same file, and the later one's result is kept.
    std::lock_guard lock(lastMutex);
    if (last && last->path == path && last->text == text) {
      out = last->content;
      return true;
    }
  }
  nlohmann::json j;
  try {
    j = parseDataText(path, text);
  } catch (const DataError& e) {
    error = e.what();
    out = {};
    return false;
  }
  // A failed read is not remembered: the earlier entry stays, and asking again for the bad file
  // parses it anew and sets `error` again.
  if (!parseLevelContent(j, path, out, error)) return false;
  std::lock_guard lock(lastMutex);
  // `out` is copied because the caller keeps it; `text` can be moved because the document holds
  // its own strings and nothing reads the text afterwards.
  last = LastRead{path, std::move(text), out};
  return true;
}

}  // namespace game
