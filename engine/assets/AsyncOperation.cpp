#include "engine/assets/AsyncOperation.hpp"

#include <utility>

namespace eng {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (!callback) return;
  if (done_) callback();
  else if (!first_) first_ = std::move(callback);
  else callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  // Callbacks may add more; those run at once since the operation is done now.
  std::function<void()> first = std::move(first_);
  first_ = nullptr;
  std::vector<std::function<void()>> waiting = std::move(callbacks_);
  callbacks_.clear();
  if (first) first();
  for (auto& callback : waiting) callback();
}

}  // namespace eng
