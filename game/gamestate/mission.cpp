/*
 * Publishes Mission's fields and getters by name, in a table built once on the first call.
 */
#include "game/gamestate/mission.h"

namespace game {

const engine::ClassInfo& Mission::recordInfo() {
  static const auto info = engine::describeRecord<Mission>("Mission", [](auto& c) {
    c.field("name", &Mission::name);
    c.field("description", &Mission::description);
    c.field("Levels", &Mission::Levels);
    // The wrapper returns nothing, so a call by name drops the string; the cast marks that as
    // intended.
    c.opFn("getName", engine::ArgKind::None,
           [](Mission& m, const engine::Arg&) { (void)m.getName(); });
    c.opFn("getDescription", engine::ArgKind::None,
           [](Mission& m, const engine::Arg&) { (void)m.getDescription(); });
  });
  return info;
}

}  // namespace game
