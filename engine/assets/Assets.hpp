#pragma once
// The asset system: assets of registered types (AssetType.hpp) from the resources folder by
// path, at once or in the background, and from the address catalogue in the background; one
// shared, cached object per file and type.
//
// Background work is done by Tick(), once per frame at the start of the frame (the App calls
// it; frame-stepping tests call it themselves). A request made during frame N completes at
// the tick of frame N+1, in the order requested, so headless runs stay reproducible.
// Everything runs on the main thread.
//
// Paths and addresses are relative, '/'-separated and without extension ("UI/Canvas");
// unsafe ones (absolute, "..") are refused with an error. Template paths named inside scene
// and template files are resolved here too: the resources folder first, then the catalogue.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/assets/AssetRequest.hpp"
#include "engine/assets/AsyncOperation.hpp"

namespace eng {

namespace detail {
struct AssetState;
// One run's cache, added catalogue roots, pending loads and found files. An engine keeps one
// and binds it while it is current; outside any engine the process's own serves.
class AssetRun {
 public:
  AssetRun();
  ~AssetRun();
  AssetRun(const AssetRun&) = delete;
  AssetRun& operator=(const AssetRun&) = delete;
  // Makes this run the one Assets serves; the one bound before, to give back to Rebind.
  AssetRun* Bind();
  static void Rebind(AssetRun* before);
  // Drops the cache and every pending request.
  void Clear();
  AssetState& state() { return *state_; }

 private:
  std::unique_ptr<AssetState> state_;
};
}  // namespace detail

class Assets {
 public:
  // --- the resources folder (<assets>/resources)
  // The asset, or empty when there is no such file or it cannot be read. A null type gives
  // nothing; the typed forms report an unregistered type.
  static Asset Load(const AssetType* type, const std::string& path);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return Load(TypeOrReport<T>(), path).template As<T>();
  }
  // The resources folder first, then the catalogue; a file in neither is no error (templates
  // name their includes either way).
  static Asset LoadFromEither(const AssetType* type, const std::string& path);
  // The same in the background: a request that completes at a later tick, failed for a missing or unreadable file.
  static std::shared_ptr<AssetRequest> LoadAsync(const AssetType* type, const std::string& path);
  template <class T>
  static std::shared_ptr<AssetRequest> LoadAsync(const std::string& path) {
    return LoadAsync(TypeOrReport<T>(), path);
  }

  // --- the address catalogue: files below the catalogue roots, searched in order
  // A request that completes at a later tick; it fails (and logs) for an unknown or unsafe address or a null type.
  static std::shared_ptr<AssetRequest> LoadAddressAsync(const AssetType* type, const std::string& address);
  template <class T>
  static std::shared_ptr<AssetRequest> LoadAddressAsync(const std::string& address) {
    return LoadAddressAsync(TypeOrReport<T>(), address);
  }
  // Roots added here are searched before the shipped catalogue (<assets>/catalog), in the
  // order added; adding one twice changes nothing.
  static void AddCatalogRoot(const std::filesystem::path& root);
  static void ResetCatalogRoots();  // back to the shipped catalogue alone
  // Every root searched, in order, the shipped catalogue last.
  static std::vector<std::filesystem::path> CatalogRoots();

  // --- the cache
  // Forgets one asset: its holders keep it, the next load reads the file again.
  // False when the asset was not (or no longer) in the cache.
  static bool UnloadAsset(const Asset& asset);
  template <class T>
  static bool UnloadAsset(const std::shared_ptr<T>& asset) {
    return UnloadAsset(Asset::Of(asset));
  }
  // Frees, at the next tick, every cached asset that nothing outside the cache holds.
  static std::shared_ptr<AsyncOperation> UnloadUnused();
  // Assets held by the cache now.
  static size_t CachedCount();

  // --- the frame
  // Completes the requests made before this frame, in order, and runs their callbacks (the App calls it).
  static void Tick();
  // Drops this run's cache and every pending request (shut-down, tests).
  static void Reset();

 private:
  static std::shared_ptr<AssetRequest> Request(bool fromCatalog, const AssetType* type, const std::string& path);
  static void ReportUnregistered(std::string_view typeName);
  template <class T>
  static const AssetType* TypeOrReport() {
    const AssetType* type = AssetTypeOf<T>();
    if (!type) ReportUnregistered(QualifiedTypeName<T>());
    return type;
  }
};

}  // namespace eng
