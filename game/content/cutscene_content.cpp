/*
 * Turns the cutscene's JSON into a CutsceneContent. Both entry points pass readCutscene to the
 * templates of data_file.h, which fill a local object and move it to the caller's once the whole
 * read has succeeded. The first bad value throws and ends the read.
 */
#include "game/content/cutscene_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_limits.h"
#include "game/content/data_file.h"

namespace game {

namespace {

using namespace limits;

void readCutscene(const DataNode& root, CutsceneContent& c) {
  if (root.has("terrainSize")) {
    const DataNode t = root["terrainSize"];
    // Called for its check alone. A list of two numbers is reported as "terrainSize: expected [x,
    // y, z]" instead of "terrainSize[2]: missing". The components are then read singly because
    // thickness has its own range.
    t.vec3();  // the shape first
    c.terrainSize = {t.at(0).number(kTerrainSide), t.at(1).number(kTerrainThickness),
                     t.at(2).number(kTerrainSide)};
  }
  const DataNode boarding = root["boarding"];
  c.figureStart = boarding["figureStart"].vec3(kCoordinate);
  c.stopAt = boarding["stopAt"].vec3(kCoordinate);
  c.walkTarget = boarding["walkTarget"].vec3(kCoordinate);
  c.helicopter = boarding["helicopter"].vec3(kCoordinate);
  c.helicopterYaw = boarding.number("helicopterYaw", 0.f, kYaw);
  const DataNode list = root["jumpPositions"];
  // Applies the upper cap too, so the loop below can use the plain size().
  if (list.size(kMaxLevels) == 0) list.fail("needs one entry per level");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DataNode n = list.at(i);
    JumpPositionDef p;
    p.position = n["position"].vec3(kCoordinate);
    // The free fall lasts about 200 units before the parachute opens by itself.
    if (p.position.y <= 0.f) n["position"].fail("must be above the ground");
    p.yaw = n.number("yaw", 0.f, kYaw);
    c.jumpPositions.push_back(p);
  }
}

}  // namespace

bool parseCutsceneContent(const nlohmann::json& j, const std::string& fileName,
                          CutsceneContent& out, std::string& error) {
  return parseContent(j, fileName, out, error, readCutscene);
}

bool loadCutsceneContent(const std::string& path, CutsceneContent& out, std::string& error) {
  return loadContent(path, out, error, readCutscene);
}

}  // namespace game
