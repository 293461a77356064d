/*
 * Passes a component's requests on to the current engine: the enabled switch to its lifecycle,
 * delayed calls and routines to its timers. Cancelling and stopping identify the component by its
 * handle id.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/internal/engine_core.h"

namespace engine {

const ClassInfo& Component::staticClassInfo() {
  static const ClassInfo info = describeClass<Component, void>("Component", [](auto& c) {
    c.getter("enabled", [](const Component& self) { return self.enabled(); });
  });
  return info;
}

void Component::setEnabled(bool enabled) {
  currentCore().lifecycle.setComponentEnabled(*this, enabled);
}

// Caches the combined state in runnable_, so it must run again after any of these inputs changes.
// ownerData_ must be set once the component has started.
void Component::refreshRunnable() {
  runnable_ = !dead_ && started_ && enabled_ && ownerData_->activeInHierarchy;
}

// Unlike runnable_, this ignores started_, so it can be true before start has run.
bool Component::isActiveAndEnabled() const {
  return !dead_ && enabled_ && ownerData_ && ownerData_->activeInHierarchy && !ownerData_->dead;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  EngineCore& core = currentCore();
  // Stored as an absolute due time; a negative delay counts as zero.
  core.timers.scheduleInvoke(*this, operation, core.time.time + std::max(0.f, delaySeconds));
}

void Component::cancelInvoke(std::string_view operation) {
  currentCore().timers.cancelInvokes(id_, operation);
}

void Component::cancelInvoke() {
  currentCore().timers.cancelInvokes(id_, {});
}

bool Component::isInvoking(std::string_view operation) const {
  return currentCore().timers.isInvoking(id_, operation);
}

uint64_t Component::startRoutine(Routine routine) {
  return currentCore().timers.startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(uint64_t id) {
  currentCore().timers.stopRoutine(id_, id);
}

void Component::stopAllRoutines() {
  currentCore().timers.stopRoutines(id_);
}

}  // namespace engine
