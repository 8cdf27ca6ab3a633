#include "engine/assets/AssetRequest.hpp"

#include <utility>

namespace eng {

void AssetRequest::OnCompleted(std::function<void(const AssetRequest&)> callback) {
  if (!callback) return;
  // The request outlives its callbacks: they run from Finish, while it is alive.
  AsyncOperation::OnCompleted([this, callback = std::move(callback)] { callback(*this); });
}

void AssetRequest::Finish(Asset asset) {
  asset_ = std::move(asset);
  status_ = asset_ ? Status::Succeeded : Status::Failed;
  Complete();
}

}  // namespace eng
