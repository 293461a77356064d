#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace engine {

// The awaiting routine and the awaited one are resumed directly rather than handed back for a
// symmetric transfer, which WebAssembly without tail calls cannot compile. Nesting is shallow,
// so the stack grows by a frame or two. Once resume() is called, the awaiter and the finished
// routine may already be gone: nothing of them is touched after it.
void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (!p.continuation) return;
  const std::coroutine_handle<> next = p.continuation;
  p.root->leaf = Handle::from_address(next.address());
  next.resume();
}

void Routine::await_suspend(Handle parent) noexcept {
  auto& child = h_.promise();
  child.continuation = parent;
  child.root = parent.promise().root;
  child.root->leaf = h_;
  const Handle next = h_;
  next.resume();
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
