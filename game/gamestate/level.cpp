/*
 * Describes Level to the reflection layer, so that its fields and getters can be reached by name.
 */
#include "game/gamestate/level.h"

namespace game {

const engine::ClassInfo& Level::recordInfo() {
  static const auto info = engine::describeRecord<Level>("Level", [](auto& c) {
    c.field("objective", &Level::objective);
    c.field("reward", &Level::reward);
    c.field("target", &Level::target);
    c.field("isSniperLevel", &Level::isSniperLevel);
    // The getters only return a member and the result is dropped here, so calling them by name
    // changes nothing.
    c.opFn("getTarget", engine::ArgKind::None,
           [](Level& l, const engine::Arg&) { (void)l.getTarget(); });
    c.opFn("getObjective", engine::ArgKind::None,
           [](Level& l, const engine::Arg&) { (void)l.getObjective(); });
    c.opFn("getReward", engine::ArgKind::None,
           [](Level& l, const engine::Arg&) { (void)l.getReward(); });
  });
  return info;
}

}  // namespace game
