#pragma once
// An asset of any registered type: the object, shared with every other holder, and its type.
// The untyped calls hand these out; As<T>() gives the typed pointer back.
#include <memory>
#include <utility>

#include "engine/assets/AssetType.hpp"

namespace eng {

class Asset {
 public:
  Asset() = default;
  Asset(const AssetType* type, std::shared_ptr<void> object) : type_(type), object_(std::move(object)) {}
  template <class T>
  // Wraps a typed object; its type is null (so the cache will not take it) when T is not registered.
  static Asset Of(std::shared_ptr<T> object) {
    return Asset(AssetTypeOf<T>(), std::move(object));
  }

  const AssetType* type() const { return type_; }
  const std::shared_ptr<void>& object() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Same object (two empty assets are equal).
  bool operator==(const Asset& other) const { return object_ == other.object_; }

  // The object as a T; nullptr when empty or of another type.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!object_ || !type_ || type_->key() != TypeKey<T>()) return nullptr;
    return std::static_pointer_cast<T>(object_);
  }

 private:
  const AssetType* type_ = nullptr;
  std::shared_ptr<void> object_;
};

}  // namespace eng
