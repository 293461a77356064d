// The gameplay scene's content as data/levels.json holds it: the missions with their levels, and
// one layout per level of mission 0 (start pose, an area of the terrain with its props, sniper
// rounds). Loading checks the file and reports the first problem with file, entry and reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "game/gamestate/mission.h"

namespace game {

struct PropDef {
  engine::Vec3 position{0.f};  // centre, relative to the layout's area
  engine::Vec3 size{1.f};      // full extents
  float yaw = 0.f;             // degrees
};

// One soldier of a layout. Tuning values left out keep TerroristAI's own defaults.
struct SoldierDef {
  engine::Vec3 position{0.f};           // on the ground, relative to the layout's area
  float yaw = 0.f;                      // degrees
  int startBehave = 0;                  // TerroristAI::StartBehave: IDLE 0, WALKER 1
  int alertBehave = 0;                  // TerroristAI::AlertBehave: WAYPOINTS 0, FOLLOWER 1
  std::vector<engine::Vec3> waypoints;  // relative to the area; needed by WALKER and WAYPOINTS
  bool canAlertOther = false;
  bool isRandom = false;
  float detectorRadius = 12.f;
  std::optional<float> StayTime, ShootingDistance, ShootTime, FireRate, Health, walkSpeed, runSpeed,
      PlayerDamageApply;
};

struct LayoutDef {
  engine::Vec3 area{0.f};           // centre of the level's area on the terrain
  engine::Vec3 startPosition{0.f};  // relative to the area
  float startYaw = 0.f;             // degrees
  std::vector<PropDef> buildings;
  std::vector<PropDef> walls;
  std::vector<PropDef> crates;
  std::vector<SoldierDef> soldiers;
  int SniperBullets = 5;
};

struct LevelContent {
  engine::Vec3 terrainSize{400.f, 1.f, 400.f};
  std::vector<Mission> Missions;
  std::vector<LayoutDef> layouts;  // one per level of mission 0, in the same order
};

// False with `error` set ("data/levels.json: Levels[3].target: must be at least 1") when the file
// is missing or malformed; `out` is then left empty.
bool loadLevelContent(const std::string& path, LevelContent& out, std::string& error);
// Checks already-parsed content; `fileName` names it in the error.
bool parseLevelContent(const nlohmann::json& j, const std::string& fileName, LevelContent& out,
                       std::string& error);

}  // namespace game
