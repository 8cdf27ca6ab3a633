#pragma once
// Work the asset system finishes on a later frame. Wait for it in a routine
// (while (!op->isDone()) co_await NextFrame();) or ask to be called when it is done.
#include <functional>
#include <vector>

namespace eng {

class AsyncOperation {
 public:
  AsyncOperation() = default;
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  // True from the frame the work finished on; never false again.
  bool isDone() const { return done_; }
  // Runs once when the operation completes, in the order added; at once when it already has.
  void OnCompleted(std::function<void()> callback);

 protected:
  friend class Assets;
  void Complete();

 private:
  bool done_ = false;
  std::function<void()> first_;  // most operations have one callback: kept without a list
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace eng
