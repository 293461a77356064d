/*
 * The awaiters here record on the root routine of a chain what it waits for and, as leaf, which
 * nested handle to resume. Nesting passes the root pointer down, so one promise describes the
 * whole chain.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace engine {

// Steps the leaf back to the awaiting routine before resuming it. Without a continuation, the noop
// handle returns control to whoever resumed the chain.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    p.root->leaf = Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = h_.promise();
  child.continuation = parent;
  child.root = parent.promise().root;
  child.root->leaf = h_;
  return h_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto* root = h.promise().root;
  const TimeState& t = Engine::current().time();
  root->leaf = h;
  root->wait = realTime ? Routine::Wait::Real : Routine::Wait::Scaled;
  root->wakeAt = (realTime ? t.realtimeSinceStartup : t.time) + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto* root = h.promise().root;
  root->leaf = h;
  root->wait = Routine::Wait::Frame;
  root->wakeFrame = Engine::current().time().frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  auto* root = h.promise().root;
  root->leaf = h;
  root->wait = Routine::Wait::Until;
  root->until = condition;
}

}  // namespace engine
