/*
 * Adds the "player" condition to scenario scripts, which compares one value of the scene's player
 * with a number. The condition checks its arguments first, then read() fetches the value or names
 * what is missing, and compare() decides. Badly formed steps are errors, while a missing player or
 * part only means the condition does not hold yet.
 */
#include "game/player/player_scenario_steps.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_manager.h"

namespace game {

namespace {

std::optional<double> number(const std::string& s) {
  return engine::scenarioNumber(s);
}

// An unknown operator gives an empty result instead of false, which lets the condition use this
// function to validate the operator as well. For "~=", 2.0004 matches 2 because the difference is
// within 0.001, while "==" would refuse it.
std::optional<bool> compare(double lhs, const std::string& op, double rhs) {
  if (op == "==") return lhs == rhs;
  if (op == "!=") return lhs != rhs;
  if (op == "<") return lhs < rhs;
  if (op == "<=") return lhs <= rhs;
  if (op == ">") return lhs > rhs;
  if (op == ">=") return lhs >= rhs;
  if (op == "~=") return std::fabs(lhs - rhs) <= 0.001;
  return std::nullopt;
}

// The value of KEY on the scene's player; empty when the player (or that part of it) is missing.
std::optional<double> read(engine::Engine& e, const std::string& key, std::string& missing) {
  // Each empty return sets `missing` first, as the caller reports that text. Position and health
  // need only the player, so they are answered before the look and the weapons are searched for.
  auto* player = e.findObjectOfType<kits::FPSPlayer>();
  if (!player) {
    missing = "no player in the scene";
    return std::nullopt;
  }
  engine::GameObject root = player->gameObject();
  engine::Vec3 p = root.position();
  if (key == "x") return p.x;
  if (key == "y") return p.y;
  if (key == "z") return p.z;
  if (key == "health") return player->hitPoints;
  if (key == "yaw" || key == "pitch") {
    auto* look = root.getComponentInChildren<kits::MouseLook>(true);
    if (!look) {
      missing = "no look on the player";
      return std::nullopt;
    }
    return key == "yaw" ? look->rotationX : look->rotationY;
  }
  auto* weapons = root.getComponentInChildren<kits::WeaponManager>(true);
  if (!weapons) {
    missing = "no weapons on the player";
    return std::nullopt;
  }
  if (key == "slot") return weapons->currentSlot();
  if (key == "grenades") return weapons->grenade.reserve;
  if (key == "clip" || key == "reserve") {
    const kits::WeaponSlot* w = weapons->currentWeapon();
    if (!w) {
      missing = "no current weapon";
      return std::nullopt;
    }
    return key == "clip" ? w->clip : w->reserve;
  }
  // The condition recognises this case by the words "unknown key" at the start, so the two texts
  // must change together.
  missing = "unknown key '" + key + "'";
  return std::nullopt;
}

}  // namespace

void addPlayerScenarioSteps(engine::ScenarioRunner& r) {
  r.addCondition("player", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    const char* usage = "player x|y|z|yaw|pitch|slot|clip|reserve|health|grenades OP VALUE";
    std::optional<double> rhs = a.size() == 3 ? number(a[2]) : std::nullopt;
    // The number is parsed only when there are exactly three arguments, so a[1] is not touched for
    // a shorter list. The comparison of 0 with 0 is a trial run whose outcome is ignored; only
    // whether the operator is known matters.
    if (!rhs || !compare(0, a[1], 0)) {
      ctx.expected = usage;
      ctx.found = "wrong arguments";
      return engine::CondResult::Error;
    }
    ctx.expected = "player " + a[0] + " " + a[1] + " " + a[2];
    std::string missing;
    std::optional<double> lhs = read(ctx.engine, a[0], missing);
    if (!lhs) {
      ctx.found = missing;
      // A misspelt key can never come true and is an error; a player or part not found may still
      // appear, so that is NotYet.
      bool unknownKey = missing.starts_with("unknown key");
      return unknownKey ? engine::CondResult::Error : engine::CondResult::NotYet;
    }
    ctx.found = engine::formatShortest(*lhs);
    // The result can be dereferenced because the operator was checked above. For "player clip <=
    // 5", a clip of 7 gives NotYet and 5 gives Holds.
    return *compare(*lhs, a[1], *rhs) ? engine::CondResult::Holds : engine::CondResult::NotYet;
  });
}

}  // namespace game
