#pragma once
// Work that continues over frames, written as a C++20 coroutine:
//
//   eng::Routine LoadLater() { co_await eng::NextFrame(); ... co_await eng::WaitSeconds(1); }
//   component.StartRoutine(LoadLater());
//
// A started routine runs at once up to its first wait; after that the engine resumes it once
// per frame, after the frame updates, whenever its wait is over. It ends with its host.
#include <coroutine>
#include <functional>
#include <memory>

namespace eng {

struct RoutineState {
  bool finished = false;
  bool stopped = false;
};

// Lets the starter stop a routine or ask whether it has finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  // False once it finished, was stopped or its host went; an empty handle is never running.
  bool running() const { return state_ && !state_->finished && !state_->stopped; }
  // True when it came from a start (even one that has ended since).
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    std::function<bool()> ready;  // empty: resume at the next routine pass
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  // Owns its coroutine until started; one never started is destroyed with it.
  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine to the World, which owns it from then on.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

namespace detail {
struct WaitAwaiter {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().ready = std::move(ready); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume at the next frame.
inline detail::WaitAwaiter NextFrame() { return {}; }
// Resume once `pred` is true (tested once per frame).
// g++ 12 may destroy a temporary inside a co_await expression twice: keep captures of
// `pred` trivial (pointers, numbers), or name the awaiter first (`auto w = WaitUntil(f);
// co_await w;`), or poll with NextFrame in a loop.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) { return {std::move(pred)}; }
// Resume after `seconds` of game (scaled) time.
detail::WaitAwaiter WaitSeconds(float seconds);
// Resume after `seconds` of real (unscaled) time.
detail::WaitAwaiter WaitRealSeconds(float seconds);

}  // namespace eng
