/*
 * Reads the cutscene's terrain size, boarding points and jump positions from JSON into
 * CutsceneContent. Both entry points pass the same reader, so a parsed document and a file on disk
 * obey the same checks.
 */
#include "game/scenes/cutscene_content.h"

#include <nlohmann/json.hpp>

#include "game/scenes/data_file.h"

namespace game {

namespace {

void readCutscene(const DataNode& root, CutsceneContent& c) {
  // A missing size keeps the default already in c; the check after it covers either value.
  c.terrainSize = root.vec3("terrainSize", c.terrainSize);
  if (c.terrainSize.x <= 0.f || c.terrainSize.y <= 0.f || c.terrainSize.z <= 0.f)
    root["terrainSize"].fail("must be positive");
  const DataNode boarding = root["boarding"];
  c.figureStart = boarding["figureStart"].vec3();
  c.stopAt = boarding["stopAt"].vec3();
  c.walkTarget = boarding["walkTarget"].vec3();
  c.helicopter = boarding["helicopter"].vec3();
  c.helicopterYaw = boarding.number("helicopterYaw", 0.f);
  const DataNode list = root["jumpPositions"];
  // The scene makes one jump point per entry, so an empty list is refused here.
  if (list.size() == 0) list.fail("needs one entry per level");
  // File order is kept: entry i becomes the scene's "Level" i position.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DataNode n = list.at(i);
    JumpPositionDef p;
    p.position = n["position"].vec3();
    // The free fall lasts about 200 units before the parachute opens by itself.
    if (p.position.y <= 0.f) n["position"].fail("must be above the ground");
    p.yaw = n.number("yaw", 0.f);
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
