/*
 * Keeps the handle through which other code reaches the mission and level records, and looks those
 * records up by plain index.
 */
#include "game/gamestate/game_data.h"

#include "engine/core/engine.h"

namespace game {

engine::Ref<GameData> GameData::Instance;

const engine::ClassInfo& GameData::staticClassInfo() {
  static const auto info =
      engine::describeClass<GameData, engine::Component>("GameData", [](auto& c) {
        c.field("Missions", &GameData::Missions);
        c.getter("Instance", [](const GameData&) { return Instance; });
        c.opFn("getSelectedMission", engine::ArgKind::Int, [](GameData& d, const engine::Arg& a) {
          (void)d.getSelectedMission(std::get<int>(a));
        });
      });
  return info;
}

void GameData::awake() {
  if (!Instance)
    Instance = this;
  else if (Instance.get() != this)
    engine::destroy(gameObject());
  engine::dontDestroyOnLoad(gameObject());
}

const Mission& GameData::getSelectedMission(int _missionNumber) const {
  // A negative number becomes a huge index in this cast, and operator[] does not test it, so the
  // range must be settled before the call. The reference points into Missions and lasts only while
  // that vector is left unchanged.
  return Missions[static_cast<std::size_t>(_missionNumber)];
}

const Level& GameData::getSelectedLevel(int _missionNumber, int _levelNumber) const {
  return getSelectedMission(_missionNumber).Levels[static_cast<std::size_t>(_levelNumber)];
}

}  // namespace game
