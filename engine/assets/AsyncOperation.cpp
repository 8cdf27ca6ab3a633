#include "engine/assets/AsyncOperation.hpp"

#include <utility>

namespace eng {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (!callback) return;
  if (done_) callback();
  else callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  // Callbacks may add more; those run at once since the operation is done now.
  std::vector<std::function<void()>> waiting = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : waiting) callback();
}

}  // namespace eng
