#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

const ClassInfo& Component::staticClassInfo() {
  static const ClassInfo info = describeClass<Component, void>("Component", [](auto& c) {
    c.getter("enabled", [](const Component& self) { return self.enabled(); });
  });
  return info;
}

void Component::setEnabled(bool enabled) {
  Engine::current().setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return !dead_ && enabled_ && ownerData_ && ownerData_->activeInHierarchy && !ownerData_->dead;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  Engine::current().scheduleInvoke(*this, operation, delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) {
  Engine::current().cancelInvokes(*this, operation);
}

void Component::cancelInvoke() {
  Engine::current().cancelInvokes(*this, {});
}

bool Component::isInvoking(std::string_view operation) const {
  return Engine::current().isInvoking(*this, operation);
}

uint64_t Component::startRoutine(Routine routine) {
  return Engine::current().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(uint64_t id) {
  Engine::current().stopRoutine(*this, id);
}

void Component::stopAllRoutines() {
  Engine::current().stopRoutines(*this);
}

}  // namespace engine
