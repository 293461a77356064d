// The cutscene's content as data/cutscene.json holds it: the ground, the boarding walk and one
// jump position per level (the jump helicopter's place and heading). Loading checks the file and
// reports the first problem with file, entry and reason.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace game {

struct JumpPositionDef {
  engine::Vec3 position{0.f};  // world, above the level's area
  float yaw = 0.f;             // degrees
};

struct CutsceneContent {
  engine::Vec3 terrainSize{700.f, 1.f, 560.f};  // full extents; the ground's top is y = 0
  engine::Vec3 figureStart{0.f};                // where the walking figure starts, on the ground
  engine::Vec3 stopAt{0.f};                     // the "stopeAgent" trigger on its way
  engine::Vec3 walkTarget{0.f};                 // where it walks to, at the helicopter's door
  engine::Vec3 helicopter{0.f};                 // the boarding helicopter, on the ground
  float helicopterYaw = 0.f;
  std::vector<JumpPositionDef> jumpPositions;  // by level number; at least one
};

bool parseCutsceneContent(const nlohmann::json& j, const std::string& fileName,
                          CutsceneContent& out, std::string& error);
bool loadCutsceneContent(const std::string& path, CutsceneContent& out, std::string& error);

}  // namespace game
