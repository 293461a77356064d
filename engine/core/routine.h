// Timed sequences as C++20 coroutines, hosted by a component. A routine waits scaled seconds,
// real seconds, one frame, or until a condition holds; it can await another routine. It ends with
// its host (destroyed or deactivated) or when the host stops its routines.
//
//   engine::Routine Foo::blink() {
//     co_await engine::waitForSeconds(0.5f);
//     ...
//   }
//   startRoutine(blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  enum class Wait { None, Scaled, Real, Frame, Until };

  struct promise_type {
    promise_type* root = this;
    std::coroutine_handle<> continuation;  // the awaiting routine, resumed when this one ends
    Handle leaf;                           // on the root: the innermost suspended routine
    Wait wait = Wait::None;
    double wakeAt = 0;
    uint64_t wakeFrame = 0;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code raises no exceptions; one escaping a routine is a bug.
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

struct WaitForSeconds {
  float seconds;
  bool realTime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Scaled seconds: stand still at time scale 0.
inline WaitForSeconds waitForSeconds(float s) {
  return {s, false};
}
// Seconds of the real-time clock, unaffected by the time scale.
inline WaitForSeconds waitForRealSeconds(float s) {
  return {s, true};
}
inline WaitNextFrame nextFrame() {
  return {};
}
inline WaitUntil waitUntil(std::function<bool()> c) {
  return {std::move(c)};
}

}  // namespace engine
