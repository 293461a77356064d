/*
 * Builds the animation state machines for the commando's figures and attaches the soldier-shaped
 * body they move. Small helpers make states from the rig's clips, bool-driven transitions and a
 * single-layer definition. The walker, door jumper and parachutist controllers are each built on
 * first use and then shared by every caller, while a posed controller is built anew per call.
 */
#include "game/figures/commando_figures.h"

#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/visual/skinned_mesh_renderer.h"
#include "game/figures/soldier_model.h"

namespace game {

namespace {

using engine::AnimConditionMode;
using engine::AnimParamKind;

// The state takes its clip's name, which is also what transitions use as their destination. A clip
// missing from the rig trips the assertion when the controller is built.
engine::AnimState clipState(const char* clip, bool looping) {
  engine::AnimState s;
  s.name = clip;
  const engine::AnimationClip* c = soldierModel()->rig.find(clip);
  ENGINE_ASSERT(c != nullptr, std::string("the soldier rig has no clip ") + clip);
  s.length = c->length;
  s.looping = looping;
  return s;
}

// Fires while the parameter equals value; fade is the length of the blend into the new state.
engine::AnimTransition onBool(const char* to, const char* parameter, bool value, float fade) {
  engine::AnimTransition t;
  t.destination = to;
  t.conditions.push_back({parameter, value ? AnimConditionMode::If : AnimConditionMode::IfNot});
  t.duration = fade;
  return t;
}

// Each parameter starts at 0, which is false.
std::shared_ptr<engine::AnimatorDefinition> withBools(std::initializer_list<const char*> bools) {
  auto d = std::make_shared<engine::AnimatorDefinition>();
  for (const char* name : bools)
    d->parameters.push_back({name, AnimParamKind::Bool, 0.f});
  return d;
}

std::shared_ptr<const engine::AnimatorDefinition> oneLayer(
    std::shared_ptr<engine::AnimatorDefinition> d, std::vector<engine::AnimState> states) {
  engine::AnimLayer layer;
  layer.name = "Base";
  layer.states = std::move(states);
  d->layers.push_back(std::move(layer));
  return d;
}

}  // namespace

std::shared_ptr<const engine::AnimatorDefinition> posedController(
    const char* clip, std::initializer_list<const char*> bools) {
  return oneLayer(withBools(bools), {clipState(clip, true)});
}

std::shared_ptr<const engine::AnimatorDefinition> walkerController() {
  static const auto def = [] {
    engine::AnimState idle = clipState("idle", true), run = clipState("run", true);
    idle.transitions = {onBool("run", "run", true, 0.25f)};
    run.transitions = {onBool("idle", "run", false, 0.3f)};
    // The braces copy the states, so their transitions have to be filled in before this line.
    return oneLayer(withBools({"idle", "run"}), {idle, run});
  }();
  return def;
}

std::shared_ptr<const engine::AnimatorDefinition> doorJumperController() {
  static const auto def = [] {
    engine::AnimState seated = clipState("seated", true), jump = clipState("jump", false),
                      fall = clipState("freefall", true);
    seated.transitions = {onBool("jump", "jump", true, 0.1f)};
    // The jump clip does not loop, and the figure leaves it only once "helifly" is set. Freefall
    // has no transitions, so it lasts from then on.
    jump.transitions = {onBool("freefall", "helifly", true, 0.35f)};
    return oneLayer(withBools({"idle", "jump", "helifly"}), {seated, jump, fall});
  }();
  return def;
}

std::shared_ptr<const engine::AnimatorDefinition> parachutistController() {
  static const auto def = [] {
    engine::AnimState hang = clipState("hang", true), land = clipState("land", false),
                      stand = clipState("idle", true);
    hang.transitions = {onBool("land", "jump", true, 0.15f)};
    engine::AnimTransition up;
    up.destination = "idle";
    // Standing up waits for no parameter: it follows when the landing clip has played through,
    // then blends over 0.3.
    up.hasExitTime = true;
    up.exitTime = 1.f;
    up.duration = 0.3f;
    land.transitions = {up};
    return oneLayer(withBools({"idle", "jump"}), {hang, land, stand});
  }();
  return def;
}

void addCommandoBody(engine::GameObject figure, engine::GameObject animated) {
  auto* body = figure.addComponent<engine::SkinnedMeshRenderer>();
  body->model = commandoModel();
  // The Animator is looked up once, here, so it must already be on the animated object when this
  // is called.
  body->animator = animated.getComponent<engine::Animator>();
}

}  // namespace game
