/*
 * Runs the layered state machines of an animation definition and reports which motions play and
 * with what weight. Construction turns the definition's state and parameter names into indices, so
 * that the per-frame path needs no name lookups and bad transitions are logged up front. Callers
 * set parameters, then update() moves each layer's clock and tests its transitions against those
 * values; motionSamples() reads the resulting states, fade and parameter values. Entries in
 * layers_, stateTransitions and values_ share their index with the definition's lists, so the two
 * must stay in step. The layers share one set of parameter values.
 */
#include "engine/anim/animator_runtime.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/internal/blend_tree.h"
#include "engine/core/assert.h"

namespace engine {

namespace {
// Frame steps such as 1/60 s do not add up exactly; this keeps an exit time of 1 from slipping a
// frame late.
constexpr double kTimeEpsilon = 1e-5;
// Absolute tolerance for Equals and NotEqual: with a threshold of 2, a value of 2.00005 counts as
// equal and 2.001 does not.
constexpr float kEqualsEpsilon = 1e-4f;

std::string quoted(std::string_view s) {
  return std::string("'").append(s).append("'");
}
}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorDefinition> definition, LogFn logFn)
    : definition_(std::move(definition)), log_(std::move(logFn)) {
  ENGINE_ASSERT(definition_ != nullptr, "AnimatorRuntime needs a definition");
  for (const AnimParameter& p : definition_->parameters) {
    // Bools and triggers are held as exactly 0 or 1, so a default of 5 becomes 1, and a trigger
    // with a nonzero default starts out set.
    values_.push_back(p.kind == AnimParamKind::Float ? p.defaultValue
                                                     : (p.defaultValue != 0.f ? 1.f : 0.f));
  }
  for (const AnimLayer& def : definition_->layers) {
    Layer layer;
    if (!def.states.empty()) {
      // An empty default name means the first state, without a log line. A layer without states
      // keeps state -1, which update() and the queries check before indexing.
      layer.state = def.defaultState.empty() ? 0 : findState(def, def.defaultState);
      if (layer.state < 0) {
        log("animator: layer " + quoted(def.name) + " has unknown default state " +
            quoted(def.defaultState) + "; using its first state");
        layer.state = 0;
      }
    }
    for (const AnimState& state : def.states) {
      if (!(state.length > 0.f)) {
        log("animator: state " + quoted(state.name) + " has no positive length; using 1 s");
      }
      layer.treeParameters.push_back(state.hasBlendTree ? findParameter(state.blendTree.parameter)
                                                        : -1);
      // A state without transitions still gets an empty list, because update() indexes this vector
      // by state.
      auto& list = layer.stateTransitions.emplace_back();
      for (const AnimTransition& t : state.transitions)
        list.push_back(resolve(def, t));
    }
    for (const AnimTransition& t : def.anyStateTransitions)
      layer.anyState.push_back(resolve(def, t));
    layers_.push_back(std::move(layer));
  }
}

// Binds a transition's names to indices. An unknown destination or parameter leaves the
// destination at -1, which update() tests before it evaluates conditions. That order matters: a
// condition on an unknown parameter is still stored, with index -1, and conditionsHold() would use
// it to index values_.
AnimatorRuntime::Transition AnimatorRuntime::resolve(const AnimLayer& layer,
                                                     const AnimTransition& transition) {
  Transition out;
  // Points into the definition, which definition_ keeps alive for as long as the runtime holds it.
  out.source = &transition;
  out.destination = findState(layer, transition.destination);
  if (out.destination < 0) {
    log("animator: transition to unknown state " + quoted(transition.destination) + " in layer " +
        quoted(layer.name));
  }
  for (const AnimCondition& c : transition.conditions) {
    int p = findParameter(c.parameter);
    if (p < 0) {
      log("animator: condition on unknown parameter " + quoted(c.parameter));
      out.destination = -1;
    }
    out.conditions.push_back({p, c.mode, c.threshold});
  }
  return out;
}

// The first match wins when names repeat. A miss is not logged here, so reporting it is up to the
// caller.
int AnimatorRuntime::findParameter(std::string_view name) const {
  const auto& params = definition_->parameters;
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorRuntime::findState(const AnimLayer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Gate for the named setters and getters: the name must exist and its kind must match. Only
// getBool passes triggerAsBool, so a trigger can be read as a bool but setBool on it is refused.
int AnimatorRuntime::parameterOf(std::string_view name, AnimParamKind kind, const char* use,
                                 bool triggerAsBool) const {
  int p = findParameter(name);
  if (p < 0) {
    log("animator: unknown parameter " + quoted(name));
    return -1;
  }
  AnimParamKind actual = definition_->parameters[static_cast<size_t>(p)].kind;
  if (actual != kind && !(triggerAsBool && actual == AnimParamKind::Trigger)) {
    log(std::string("animator: ") + use + " on parameter " + quoted(name) + " of another kind");
    return -1;
  }
  return p;
}

void AnimatorRuntime::setFloat(std::string_view name, float value) {
  int p = parameterOf(name, AnimParamKind::Float, "setFloat");
  if (p >= 0) values_[static_cast<size_t>(p)] = value;
}

float AnimatorRuntime::getFloat(std::string_view name) const {
  int p = parameterOf(name, AnimParamKind::Float, "getFloat");
  return p >= 0 ? values_[static_cast<size_t>(p)] : 0.f;
}

void AnimatorRuntime::setBool(std::string_view name, bool value) {
  int p = parameterOf(name, AnimParamKind::Bool, "setBool");
  if (p >= 0) values_[static_cast<size_t>(p)] = value ? 1.f : 0.f;
}

bool AnimatorRuntime::getBool(std::string_view name) const {
  int p = parameterOf(name, AnimParamKind::Bool, "getBool", true);
  return p >= 0 && values_[static_cast<size_t>(p)] != 0.f;
}

void AnimatorRuntime::setTrigger(std::string_view name) {
  int p = parameterOf(name, AnimParamKind::Trigger, "setTrigger");
  if (p >= 0) values_[static_cast<size_t>(p)] = 1.f;
}

void AnimatorRuntime::resetTrigger(std::string_view name) {
  int p = parameterOf(name, AnimParamKind::Trigger, "resetTrigger");
  if (p >= 0) values_[static_cast<size_t>(p)] = 0.f;
}

// The start time is taken as given, without clamping. Dropping the fading state gives the new
// state full weight at once, and the raised cut count lets PoseEvaluator notice the jump. Triggers
// keep their values.
bool AnimatorRuntime::play(std::string_view stateName, int layer, float normalizedTime) {
  if (!layerAt(layer)) return false;
  const AnimLayer& def = definition_->layers[static_cast<size_t>(layer)];
  int state = findState(def, stateName);
  if (state < 0) {
    log("animator: play of unknown state " + quoted(stateName) + " in layer " + quoted(def.name));
    return false;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.state = state;
  l.normalized = normalizedTime;
  l.fadingState = -1;
  ++l.cuts;
  return true;
}

void AnimatorRuntime::update(float dt) {
  if (!enabled_) return;
  // A negative or NaN dt counts as 0: the clocks stand still, but transitions are still tested.
  double step = dt > 0.f ? dt : 0.f;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& layer = layers_[i];
    if (layer.state < 0) continue;
    const AnimState& state = definition_->layers[i].states[static_cast<size_t>(layer.state)];
    if (layer.fadingState >= 0) {
      const AnimState& fading =
          definition_->layers[i].states[static_cast<size_t>(layer.fadingState)];
      layer.fadingNormalized += step * static_cast<double>(fading.speed) / stateLength(fading);
      layer.fadeElapsed += static_cast<float>(step);
      // The fade ends before transitions are tested, so one taken in this same step does not count
      // as cutting it short.
      if (layer.fadeElapsed >= layer.fadeSeconds) layer.fadingState = -1;
    }
    // Both ends of the step are kept because exitTimeMet() may need to know whether the exit time
    // lies between them. With speed 2, length 4 and a step of 0.5 s, the clock moves by 0.25.
    double before = layer.normalized;
    layer.normalized += step * static_cast<double>(state.speed) / stateLength(state);
    double now = layer.normalized;
    bool taken = false;
    for (const Transition& t : layer.anyState) {
      // Without this check, an any-state transition whose conditions keep holding would restart
      // its own destination on every update.
      if (t.destination == layer.state && !t.source->canTransitionToSelf) continue;
      if (t.destination < 0 || !conditionsHold(t) || !exitTimeMet(t, state, before, now)) continue;
      take(layer, t);
      taken = true;
      break;
    }
    if (taken) continue;
    for (const Transition& t : layer.stateTransitions[static_cast<size_t>(layer.state)]) {
      if (t.destination < 0 || !conditionsHold(t) || !exitTimeMet(t, state, before, now)) continue;
      take(layer, t);
      // take() has changed layer.state, so the rest of this list belongs to the state just left.
      break;
    }
  }
}

float AnimatorRuntime::stateLength(const AnimState& state) const {
  return state.length > 0.f ? state.length : 1.f;
}

// Conditions are joined by "and"; an empty list passes, which leaves the decision to the exit
// time.
bool AnimatorRuntime::conditionsHold(const Transition& transition) const {
  for (const Condition& c : transition.conditions) {
    float v = values_[static_cast<size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case AnimConditionMode::If:
        holds = v != 0.f;
        break;
      case AnimConditionMode::IfNot:
        holds = v == 0.f;
        break;
      case AnimConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case AnimConditionMode::Less:
        holds = v < c.threshold;
        break;
      case AnimConditionMode::Equals:
        holds = std::fabs(v - c.threshold) < kEqualsEpsilon;
        break;
      case AnimConditionMode::NotEqual:
        holds = std::fabs(v - c.threshold) >= kEqualsEpsilon;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// In a non-looping state, or with an exit time of 1 or more, the test stays met once the clock is
// past it, so conditions may come true later. A fraction in a looping state is met only in the
// step that crosses it: for exit 0.75, a step from 1.70 to 1.80 gives floor(1.05) = 1 against
// floor(0.95) = 0 and passes, while 1.80 to 1.90 gives 1 against 1 and fails. If the conditions do
// not hold in that step, the transition waits for the next loop.
bool AnimatorRuntime::exitTimeMet(const Transition& transition, const AnimState& from,
                                  double before, double now) const {
  if (!transition.source->hasExitTime) return true;
  double exit = transition.source->exitTime;
  if (!from.looping || exit >= 1.0) return now + kTimeEpsilon >= exit;
  // A fraction in a looping state comes round once per loop: met when this step crossed it.
  return std::floor(now - exit + kTimeEpsilon) > std::floor(before - exit + kTimeEpsilon);
}

void AnimatorRuntime::take(Layer& layer, const Transition& transition) {
  // Only triggers this transition tested are consumed. Layers update in order and share values_,
  // so a later layer no longer sees them in the same update().
  for (const Condition& c : transition.conditions) {
    if (definition_->parameters[static_cast<size_t>(c.parameter)].kind == AnimParamKind::Trigger) {
      values_[static_cast<size_t>(c.parameter)] = 0.f;
    }
  }
  const float fade = transition.source->duration;
  // A fade cut short loses its older source: nothing smooths that but the pose itself.
  if (!(fade > 0.f) || layer.fadingState >= 0) ++layer.cuts;
  if (fade > 0.f) {
    // The source state and its clock must be saved before both are overwritten below.
    layer.fadingState = layer.state;
    layer.fadingNormalized = layer.normalized;
    layer.fadeSeconds = fade;
    layer.fadeElapsed = 0.f;
  } else {
    layer.fadingState = -1;
  }
  layer.state = transition.destination;
  layer.normalized = 0.0;
}

const AnimatorRuntime::Layer* AnimatorRuntime::layerAt(int layer) const {
  if (layer < 0 || layer >= layerCount()) {
    log("animator: no layer " + std::to_string(layer));
    return nullptr;
  }
  return &layers_[static_cast<size_t>(layer)];
}

// Null for a bad layer or one without states; the name, blend-tree and isInState() queries build
// on this.
const AnimState* AnimatorRuntime::currentState(int layer) const {
  const Layer* l = layerAt(layer);
  if (!l || l->state < 0) return nullptr;
  return &definition_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l->state)];
}

std::string_view AnimatorRuntime::currentStateName(int layer) const {
  const AnimState* s = currentState(layer);
  return s ? std::string_view(s->name) : std::string_view();
}

float AnimatorRuntime::normalizedTime(int layer) const {
  const Layer* l = layerAt(layer);
  return l ? static_cast<float>(l->normalized) : 0.f;
}

bool AnimatorRuntime::isInState(int layer, std::string_view stateName) const {
  const AnimState* s = currentState(layer);
  return s && s->name == stateName;
}

std::span<const BlendMotion> AnimatorRuntime::blendMotions(int layer) const {
  const AnimState* s = currentState(layer);
  if (!s || !s->hasBlendTree) return {};
  return s->blendTree.motions;
}

// Looks the parameter up by name on each call, unlike appendMotions(), which uses the stored
// index. An unknown parameter is weighed as 0.
std::vector<float> AnimatorRuntime::blendWeights(int layer) const {
  const AnimState* s = currentState(layer);
  if (!s || !s->hasBlendTree) return {};
  std::vector<float> weights(s->blendTree.motions.size());
  int p = findParameter(s->blendTree.parameter);
  if (p < 0) log("animator: blend tree on unknown parameter " + quoted(s->blendTree.parameter));
  blendTreeWeights(s->blendTree, p >= 0 ? values_[static_cast<size_t>(p)] : 0.f, weights);
  return weights;
}

// Adds one state's share of the layer. A blend tree splits the given weight: 0.5 over tree weights
// 0.75 and 0.25 adds 0.375 and 0.125. Motions of zero weight are left out.
void AnimatorRuntime::appendMotions(int layer, int state, float weight, double normalized,
                                    std::vector<MotionSample>& out) const {
  if (!(weight > 0.f)) return;
  const AnimState& s =
      definition_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  if (!s.hasBlendTree) {
    out.push_back({s.name, weight, normalized});
    return;
  }
  const auto& motions = s.blendTree.motions;
  // Found once, when the runtime was made: the definition never changes.
  const int p = layers_[static_cast<size_t>(layer)].treeParameters[static_cast<size_t>(state)];
  float value = p >= 0 ? values_[static_cast<size_t>(p)] : 0.f;
  // Trees are small, so their weights live on the stack; a large one takes the heap.
  float local[16];
  std::vector<float> heap(motions.size() > std::size(local) ? motions.size() : 0);
  const std::span<float> weights =
      heap.empty() ? std::span<float>(local, motions.size()) : std::span<float>(heap);
  blendTreeWeights(s.blendTree, value, weights);
  for (size_t m = 0; m < motions.size(); ++m)
    if (weights[m] > 0.f) out.push_back({motions[m].name, weight * weights[m], normalized});
}

void AnimatorRuntime::motionSamples(int layer, std::vector<MotionSample>& out) const {
  out.clear();
  const Layer* l = layerAt(layer);
  if (!l || l->state < 0) return;
  float incoming = 1.f;
  if (l->fadingState >= 0) {
    // fadeSeconds is above 0 here, since take() starts a fade only with a positive duration. At
    // 0.1 s of a 0.4 s fade the current state gets 0.25 and the fading one 0.75; right after
    // take() only the fading one is listed.
    incoming = std::clamp(l->fadeElapsed / l->fadeSeconds, 0.f, 1.f);
    appendMotions(layer, l->fadingState, 1.f - incoming, l->fadingNormalized, out);
  }
  appendMotions(layer, l->state, incoming, l->normalized, out);
}

bool AnimatorRuntime::isInTransition(int layer) const {
  const Layer* l = layerAt(layer);
  return l && l->fadingState >= 0;
}

unsigned AnimatorRuntime::cutCount(int layer) const {
  const Layer* l = layerAt(layer);
  return l ? l->cuts : 0u;
}

// insert() reports whether the message is new, so a repeat ends here. Const queries log too, which
// is why logged_ is mutable.
void AnimatorRuntime::log(std::string message) const {
  if (!log_ || !logged_.insert(message).second) return;
  log_(message);
}

}  // namespace engine
