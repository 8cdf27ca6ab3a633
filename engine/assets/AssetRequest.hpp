#pragma once
// A background load of one asset, by resources path or by catalogue address. It completes at
// the asset tick of a later frame; then it has succeeded (the asset is there) or failed (no
// such file, an unsafe path, or the loader could not read it).
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.hpp"
#include "engine/assets/AsyncOperation.hpp"

namespace eng {

class AssetRequest : public AsyncOperation {
 public:
  enum class Status { Loading, Succeeded, Failed };

  // Made by Assets; callers keep the shared_ptr as long as they want the result.
  AssetRequest(const AssetType* type, std::string path) : type_(type), path_(std::move(path)) {}

  const AssetType* type() const { return type_; }  // null when the type was not registered
  const std::string& path() const { return path_; }
  // Loading until the tick that completes it; then Succeeded or Failed for good.
  Status status() const { return status_; }
  bool succeeded() const { return status_ == Status::Succeeded; }

  // Empty until done, and when the load failed.
  const Asset& asset() const { return asset_; }
  template <class T>
  // The asset as T; empty while loading, on failure, or when it is not a T.
  std::shared_ptr<T> Get() const {
    return asset_.As<T>();
  }

  using AsyncOperation::OnCompleted;
  // The same, with the request passed in (no need to capture it).
  void OnCompleted(std::function<void(const AssetRequest&)> callback);

 private:
  friend class Assets;
  void Finish(Asset asset);

  const AssetType* type_;
  std::string path_;
  bool fromCatalog_ = false;  // by catalogue address, else by resources path
  Status status_ = Status::Loading;
  Asset asset_;
};

}  // namespace eng
