/*
 * Ties an animation state machine to a scene component: the component holds the shared definition
 * and an optional runtime made from it, and passes most calls on to that runtime. setController
 * makes or drops the runtime, onEnable and onDisable enter and leave the AnimationSystem, and
 * advance carries the frame time into the runtime. Parameter calls and play go through live, which
 * reports a missing controller, while the state queries quietly return a neutral value. Faults
 * found by the runtime come back through a callback into report, so both kinds of message share
 * one log-once path.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Parameter values by name, as text: "Speed=1.5 Crouch=false", or one value with a name.
bool readParameters(const Animator& a, FieldPath rest, std::string& out) {
  const AnimatorRuntime* rt = a.runtime();
  // Without a controller the whole list reads as empty text and succeeds, while a named parameter
  // fails with the reason in out.
  if (!rt) {
    out = rest.empty() ? "" : "no controller";
    return rest.empty();
  }
  // Triggers take the getBool path too, which accepts them and reads true while one is waiting.
  auto text = [&](const AnimParameter& p) -> std::string {
    if (p.kind == AnimParamKind::Float) return formatShortest(rt->getFloat(p.name));
    return rt->getBool(p.name) ? "true" : "false";
  };
  const auto& params = rt->definition().parameters;
  if (rest.empty()) {
    out.clear();
    for (const AnimParameter& p : params) {
      if (!out.empty()) out += ' ';
      out += p.name + "=" + text(p);
    }
    return true;
  }
  if (rest.size() > 1) {
    out = "'" + rest[1] + "' is not a field of a parameter";
    return false;
  }
  for (const AnimParameter& p : params) {
    if (p.name == rest[0]) {
      out = text(p);
      return true;
    }
  }
  out = "no parameter '" + rest[0] + "'";
  return false;
}
}  // namespace

const ClassInfo& Animator::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassInfo i = describeClass<Animator, Component>("Animator", [](auto& c) {
      c.getter("state", [](const Animator& a) { return std::string(a.currentStateName()); });
      c.getter("normalizedTime", [](const Animator& a) { return a.normalizedTime(); });
      c.getter("inTransition", [](const Animator& a) { return a.isInTransition(); });
      c.getter("speed", [](const Animator& a) { return a.speed(); });
      c.op("SetTrigger", &Animator::setTrigger);
      c.op("ResetTrigger", &Animator::resetTrigger);
      // The result of play is dropped here; an unknown state still shows through the runtime's
      // log.
      c.opFn("Play", ArgKind::Text,
             [](Animator& a, const Arg& arg) { a.play(std::get<std::string>(arg)); });
    });
    // Parameter names come from the controller, so this field resolves its own path.
    FieldInfo params;
    params.name = "parameters";
    params.read = [](const void* self, FieldPath rest, std::string& out) {
      return readParameters(*static_cast<const Animator*>(self), rest, out);
    };
    i.fields.push_back(std::move(params));
    return i;
  }();
  return info;
}

// The old runtime goes before a new one is built, so parameter values, states and fades do not
// carry over, though speed_ does. A null definition leaves no runtime.
void Animator::setController(std::shared_ptr<const AnimatorDefinition> definition) {
  definition_ = std::move(definition);
  runtime_.reset();
  if (definition_) {
    // The callback holds this component's address, so the component must not move while the
    // runtime lives. It can already run during this call, as the runtime's constructor logs faults
    // in the definition.
    runtime_.emplace(definition_, [this](std::string_view message) { report(message); });
  }
}

void Animator::report(std::string_view message) const {
  // Keyed by the message alone: a fault in a shared controller shows once, not once per soldier.
  logOnce("Animator:" + std::string(message),
          "Animator on '" + objectPathOrNull(gameObject()) + "': " + std::string(message));
}

// Callers must test the result for null, which they turn into doing nothing, 0 or false.
AnimatorRuntime* Animator::live(const char* use) {
  if (!runtime_) report(std::string(use) + " without a controller");
  return runtime_ ? &*runtime_ : nullptr;
}

const AnimatorRuntime* Animator::live(const char* use) const {
  if (!runtime_) report(std::string(use) + " without a controller");
  return runtime_ ? &*runtime_ : nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
  if (auto* rt = live("setFloat")) rt->setFloat(name, value);
}

float Animator::getFloat(std::string_view name) const {
  const auto* rt = live("getFloat");
  return rt ? rt->getFloat(name) : 0.f;
}

void Animator::setBool(std::string_view name, bool value) {
  if (auto* rt = live("setBool")) rt->setBool(name, value);
}

bool Animator::getBool(std::string_view name) const {
  const auto* rt = live("getBool");
  return rt && rt->getBool(name);
}

void Animator::setTrigger(std::string_view name) {
  if (auto* rt = live("setTrigger")) rt->setTrigger(name);
}

void Animator::resetTrigger(std::string_view name) {
  if (auto* rt = live("resetTrigger")) rt->resetTrigger(name);
}

bool Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  auto* rt = live("play");
  return rt && rt->play(stateName, layer, normalizedTime);
}

std::string_view Animator::currentStateName(int layer) const {
  return runtime_ ? runtime_->currentStateName(layer) : std::string_view();
}

float Animator::normalizedTime(int layer) const {
  return runtime_ ? runtime_->normalizedTime(layer) : 0.f;
}

bool Animator::isInState(std::string_view stateName, int layer) const {
  return runtime_ && runtime_->isInState(layer, stateName);
}

bool Animator::isInTransition(int layer) const {
  return runtime_ && runtime_->isInTransition(layer);
}

void Animator::advance(float dt) {
  // With speed_ 0.5 a frame of 0.02 s advances the machine by 0.01 s; a speed of 0 or below gives
  // no positive step and so holds.
  float step = dt * speed_;
  // A frame without time takes no transitions either: a paused game stays exactly where it was.
  if (runtime_ && step > 0.f) runtime_->update(step);
}

void Animator::onEnable() {
  if (auto* s = Engine::current().system<AnimationSystem>()) {
    s->add(*this);
  } else {
    logOnce("Animator:no system", "Animator: no AnimationSystem in the engine; animators hold");
  }
}

// Leaving the system only stops the advancing: the runtime stays, so state and parameters are
// still there on the next enable.
void Animator::onDisable() {
  if (auto* s = Engine::current().system<AnimationSystem>()) s->remove(*this);
}

}  // namespace engine
