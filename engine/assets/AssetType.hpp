#pragma once
// Asset types: each C++ asset class is registered once with its short name, the file
// extensions it is read from and its loader. Modules register their own types, e.g.
//
//   const bool registered = (eng::RegisterAssetType<Sprite>("Sprite", {".svg", ".png"},
//       [](const std::filesystem::path& file, const std::string& assetPath) {
//         return Sprite::Load(file, assetPath);   // nullptr after logging an error naming the file
//       }), true);
//
// The returned handle (also from AssetTypeOf<T>() or FindAssetType(name)) stands for the type
// in the untyped calls. Handles stay valid for the whole run.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/TypeKey.hpp"

namespace eng {

class AssetType {
 public:
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& assetPath)>;

  AssetType(const void* key, std::string name, std::vector<std::string> extensions, Loader loader)
      : key_(key), name_(std::move(name)), extensions_(std::move(extensions)), loader_(std::move(loader)) {}

  // Its TypeKey, its registered name.
  const void* key() const { return key_; }
  const std::string& name() const { return name_; }
  const std::vector<std::string>& extensions() const { return extensions_; }  // tried in this order

  // Runs the loader; a loader that throws is reported like one that fails.
  std::shared_ptr<void> Load(const std::filesystem::path& file, const std::string& assetPath) const;

 private:
  const void* key_;
  std::string name_;
  std::vector<std::string> extensions_;
  Loader loader_;
};

namespace detail {
const AssetType* RegisterAssetType(const void* key, std::string name, std::vector<std::string> extensions,
                                   AssetType::Loader loader);
const AssetType* FindAssetTypeByKey(const void* key);
}  // namespace detail

// Registers (or, called again for the same T, replaces) the loader of T. `loader(file,
// assetPath)` returns a std::shared_ptr<T> (or to a class derived from T). Null, after an
// error, when the name is taken by another type or the extensions are malformed.
template <class T, class F>
const AssetType* RegisterAssetType(std::string name, std::vector<std::string> extensions, F loader) {
  return detail::RegisterAssetType(
      TypeKey<T>(), std::move(name), std::move(extensions),
      [loader = std::move(loader)](const std::filesystem::path& file, const std::string& assetPath) -> std::shared_ptr<void> {
        std::shared_ptr<T> asset = loader(file, assetPath);
        return asset;
      });
}

// The handle of T; null when T was never registered.
template <class T>
const AssetType* AssetTypeOf() {
  return detail::FindAssetTypeByKey(TypeKey<T>());
}

// The type registered under `name`; nullptr when none.
const AssetType* FindAssetType(std::string_view name);

// The registered name of T, or its C++ name without namespaces when it is not registered.
template <class T>
std::string AssetTypeName() {
  if (const AssetType* type = AssetTypeOf<T>()) return type->name();
  return ShortTypeName(QualifiedTypeName<T>());
}

}  // namespace eng
