#include "game/scenes/scenario_steps.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "game/enemies/damage.h"
#include "game/enemies/terrorist_ai.h"
#include "game/player/player_scenario_steps.h"
#include "kits/adsdk/ad_scenario_steps.h"
#include "kits/fps/fps_scenario_steps.h"
#include "kits/fps/receivers_on.h"
#include "kits/touch/touch_scenario_steps.h"

namespace game {

namespace {

// A kill hits the body this hard each time; enough rounds for any tuned health.
constexpr float kKillShotDamage = 25.f;
constexpr int kMaxKillShots = 10000;

bool wrongArgs(engine::ScenarioContext& ctx, const char* form, const engine::StepArgs& a) {
  ctx.expected = form;
  ctx.found = std::to_string(a.size()) + " arguments";
  return false;
}

// Where the shot comes from: the player when there is one, else straight ahead.
engine::Vec3 shotDirection(engine::GameObject target) {
  engine::GameObject player = engine::findWithTag("Player");
  engine::Vec3 d = player.valid() ? target.position() - player.position() : engine::kForward;
  return engine::length(d) > 1e-6f ? d / engine::length(d) : engine::kForward;
}

TerroristAI* soldierOn(engine::ScenarioContext& ctx, engine::GameObject o) {
  auto* ai = o.getComponent<TerroristAI>();
  if (!ai) {
    ctx.expected = "a TerroristAI on " + o.path();
    ctx.found = "none";
  }
  return ai;
}

// The kit's bullet-hit call on every receiver of the object; false when it has none.
bool bulletHit(engine::GameObject o, float damage) {
  std::vector<kits::ReceiverOn> receivers;
  kits::appendReceiversOn(o, receivers);
  const engine::Vec3 dir = shotDirection(o);
  for (const kits::ReceiverOn& r : receivers)
    if (!r.component->isDestroyed()) r.receiver->receiveDamage(damage, dir);
  return !receivers.empty();
}

}  // namespace

void addGameScenarioSteps(engine::ScenarioRunner& r) {
  kits::addTouchScenarioSteps(r);
  kits::addFpsScenarioSteps(r);
  addPlayerScenarioSteps(r);
  kits::addAdScenarioSteps(r);

  // hit OBJECT DAMAGE: a bullet of that damage strikes the hit-box OBJECT.
  r.addStep("hit", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 2) return wrongArgs(ctx, "hit OBJECT DAMAGE", a);
    const auto damage = engine::scenarioFloat(a[1]);
    if (!damage) {
      ctx.badInput = true;
      ctx.expected = "a damage number";
      ctx.found = "'" + a[1] + "'";
      return false;
    }
    engine::GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    if (!bulletHit(o, *damage)) {
      ctx.expected = "a hit-box on " + o.path();
      ctx.found = "no damage receiver";
      return false;
    }
    return true;
  });

  // kill OBJECT: bullets into the soldier OBJECT's body hit-box until it dies.
  r.addStep("kill", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 1) return wrongArgs(ctx, "kill OBJECT", a);
    engine::GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    TerroristAI* ai = soldierOn(ctx, o);
    if (!ai) return false;
    engine::GameObject body;
    for (Damage* d : o.getComponentsInChildren<Damage>(true))
      if (!d->gameObject().compareTag("Head")) {
        body = d->gameObject();
        break;
      }
    if (!body.valid()) {
      ctx.expected = "a body hit-box under " + o.path();
      ctx.found = "none";
      return false;
    }
    engine::Ref<TerroristAI> soldier = ai;
    for (int i = 0; i < kMaxKillShots && soldier && !soldier->isDead; ++i)
      bulletHit(body, kKillShotDamage);
    if (soldier && !soldier->isDead) {
      ctx.expected = o.path() + " dead";
      ctx.found = "alive after " + std::to_string(kMaxKillShots) + " hits (health " +
                  std::to_string(soldier->Health) + ")";
      return false;
    }
    return true;
  });

  // alert OBJECT: the soldier OBJECT notices the player.
  r.addStep("alert", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 1) return wrongArgs(ctx, "alert OBJECT", a);
    engine::GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    TerroristAI* ai = soldierOn(ctx, o);
    if (!ai) return false;
    ai->setAlert();
    return true;
  });
}

}  // namespace game
