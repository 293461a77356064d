/*
 * Runs delayed operation calls, coroutines and delayed destroys against the engine clock. In run,
 * due invokes go first, then routines, then destroys, which only mark their objects dead.
 * Cancelling sets a flag, and the entries are removed by a later sweep, so game code can cancel
 * while a walk is under way. Invokes and routines share one sequence counter, which gives invokes
 * their tie-break and routines their id.
 */
#include "engine/core/internal/timers.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/internal/engine_core.h"
#include "engine/core/internal/message_dispatch.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
// Absorbs rounding in the clock: at 0.2999995 something due at 0.3 already counts as due.
constexpr double kEps = 1e-6;
}

Timers::~Timers() {
  destroyAllRoutines();
}

void Timers::scheduleInvoke(const Component& host, std::string_view op, double due) {
  if (!host.classInfo().findOp(op)) {
    log("Trying to Invoke method: " + host.classInfo().name + "." + std::string(op) +
        " couldn't be called.");
    return;
  }
  invokes_.push_back({host.handleId(), std::string(op), due, nextSeq_++});
}

// An empty op matches all invokes of the host.
void Timers::cancelInvokes(HandleId host, std::string_view op) {
  for (auto& e : invokes_)
    if (e.host == host && (op.empty() || e.op == op)) e.cancelled = true;
}

bool Timers::isInvoking(HandleId host, std::string_view op) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.host == host && (op.empty() || e.op == op)) return true;
  return false;
}

void Timers::destroyRoutine(RoutineEntry& e) {
  if (e.root) {
    e.root.destroy();
    e.root = {};
  }
}

void Timers::destroyAllRoutines() {
  for (auto& r : routines_)
    destroyRoutine(r);
  routines_.clear();
}

// Runs the routine at once up to its first suspension. A result of 0 means it was not started; a
// routine that finishes straight away still returns its id.
uint64_t Timers::startRoutine(const Component& host, Routine r) {
  if (!r.valid()) return 0;
  if (host.dead_ || !host.ownerData_->activeInHierarchy) {
    log("Coroutine couldn't be started because the game object '" + host.ownerData_->name +
        "' is inactive!");
    return 0;
  }
  Routine::Handle h = r.release();
  h.promise().leaf = h;
  uint64_t id = nextSeq_++;
  // Listed before the first resume, so the routine can be stopped from inside its own first step.
  routines_.push_back({host.handleId(), h, id, false});
  h.resume();
  // Looked up again by id, because the resumed code may have started other routines and moved the
  // entries.
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [id](const RoutineEntry& e) { return e.id == id; });
  if (it != routines_.end() && (it->root.done() || it->cancelled)) {
    destroyRoutine(*it);
    routines_.erase(it);
  }
  return id;
}

void Timers::stopRoutine(HandleId host, uint64_t id) {
  for (auto& e : routines_)
    if (e.host == host && e.id == id) e.cancelled = true;
}

// Only flags the entries, as the caller may be one of these routines and a running coroutine must
// not be destroyed.
void Timers::stopRoutines(HandleId host) {
  for (auto& e : routines_)
    if (e.host == host) e.cancelled = true;
}

void Timers::destroyLater(HandleId object, double due) {
  delayedDestroys_.push_back({object, due});
}

bool Timers::routineDue(const TimeState& time, const Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::Wait::None:
      return true;
    case Routine::Wait::Scaled:
      return time.time + kEps >= p.wakeAt;
    case Routine::Wait::Real:
      return time.realtimeSinceStartup + kEps >= p.wakeAt;
    case Routine::Wait::Frame:
      return time.frameCount >= p.wakeFrame;
    case Routine::Wait::Until:
      // Without a predicate this wait is never due.
      return p.until && p.until();
  }
  return true;
}

void Timers::run(EngineCore& core) {
  const TimeState& time = core.time;
  {
    std::vector<InvokeEntry> due;
    for (auto& e : invokes_)
      if (!e.cancelled && time.time + kEps >= e.due) {
        // Copied out and removed before the calls, so an operation may schedule itself again
        // without disturbing the walk.
        due.push_back(e);
        e.cancelled = true;
      }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    // Earlier due times go first, whatever the order of scheduling; equal ones keep that order.
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const auto& e : due)
      if (Component* c = core.objects.resolveComponent(e.host)) callOperation(*c, e.op, Arg{});
  }
  // Routines started by routines wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (routines_[i].cancelled || !routines_[i].root) continue;
    if (!core.objects.resolveComponent(routines_[i].host)) {
      routines_[i].cancelled = true;
      continue;
    }
    auto& p = routines_[i].root.promise();
    if (!routineDue(time, p)) continue;
    // Cleared before the resume, so that a wait set by the resumed code stays in force.
    p.wait = Routine::Wait::None;
    Routine::Handle leaf = p.leaf;
    leaf.resume();
  }
  // Frames are destroyed only after the walk, when none of the routines resumed there is still
  // running.
  for (auto& e : routines_)
    if (e.cancelled || (e.root && e.root.done())) destroyRoutine(e);
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.root; });
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (time.time + kEps >= d.due) {
      due.push_back(d);
      return true;
    }
    return false;
  });
  for (const auto& d : due)
    if (ObjectData* od = core.objects.resolve(d.object)) core.lifecycle.markDead(*od);
}

// Routines are not touched here; run cancels those whose host no longer resolves.
void Timers::dropOrphans(const ObjectTable& table) {
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return !table.resolveComponent(e.host); });
  std::erase_if(delayedDestroys_,
                [&](const DelayedDestroy& d) { return !table.resolve(d.object); });
}

}  // namespace engine
