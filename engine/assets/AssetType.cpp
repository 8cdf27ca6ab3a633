/*
 * Keeps the process-wide list of asset types and runs their loaders. The header's templates come
 * in through the detail functions with a per-class key, while untyped callers look a type up by
 * name. Both lookups scan one registry, in which a key and a name each belong to a single entry.
 */
#include "engine/assets/AssetType.hpp"

#include <exception>

#include "engine/log/Log.hpp"

namespace eng {

namespace {

// unique_ptr: handles given out must survive later registrations.
std::vector<std::unique_ptr<AssetType>>& registry() {
  // Built on first use, because types are registered from static initialisers that run before
  // main.
  static std::vector<std::unique_ptr<AssetType>> types;
  return types;
}

// The shortest extension accepted is a dot and one character: ".c" passes, "." and "png" do not.
bool validExtensions(const std::vector<std::string>& extensions) {
  if (extensions.empty()) return false;
  for (const std::string& e : extensions)
    if (e.size() < 2 || e[0] != '.' || e.find('/') != std::string::npos) return false;
  return true;
}

}  // namespace

std::shared_ptr<void> AssetType::Load(const std::filesystem::path& file, const std::string& assetPath) const {
  try {
    return loader_(file, assetPath);
  } catch (const std::exception& e) {
    LogError(name_ + " " + file.string() + ": " + e.what());
  } catch (...) {
    LogError(name_ + " " + file.string() + ": the loader failed");
  }
  return nullptr;
}

namespace detail {

const AssetType* RegisterAssetType(const void* key, std::string name, std::vector<std::string> extensions,
                                   AssetType::Loader loader) {
  if (name.empty() || !validExtensions(extensions) || !loader) {
    LogError("asset type '" + name + "' not registered: it needs a name, a loader and extensions such as \".json\"");
    return nullptr;
  }
  AssetType* same = nullptr;
  for (auto& type : registry()) {
    // The scan goes on after a match, since a later entry may own the name. With A as "Sprite" and
    // B as "Sound", registering A again as "Sound" is refused at B and leaves A unchanged.
    if (type->key() == key) same = type.get();
    else if (type->name() == name) {
      LogError("asset type '" + name + "' not registered: the name belongs to another type");
      return nullptr;
    }
  }
  if (same) {
    *same = AssetType(key, std::move(name), std::move(extensions), std::move(loader));
    return same;
  }
  registry().push_back(std::make_unique<AssetType>(key, std::move(name), std::move(extensions), std::move(loader)));
  return registry().back().get();
}

const AssetType* FindAssetTypeByKey(const void* key) {
  for (auto& type : registry())
    if (type->key() == key) return type.get();
  return nullptr;
}

}  // namespace detail

const AssetType* FindAssetType(std::string_view name) {
  for (auto& type : registry())
    if (type->name() == name) return type.get();
  return nullptr;
}

}  // namespace eng
