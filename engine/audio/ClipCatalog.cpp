/*
 * Finds the file behind a clip address and loads it, sharing one clip among its holders for as
 * long as one of them keeps it and the audio session lasts.
 */
#include "engine/audio/ClipCatalog.hpp"

#include <map>
#include <string>

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/log/Log.hpp"

#ifndef URGECAT_GENERATED_ASSETS
#define URGECAT_GENERATED_ASSETS "generated"
#endif

namespace eng::audio {
namespace {

std::filesystem::path& Generated() {
  static std::filesystem::path dir = URGECAT_GENERATED_ASSETS;
  return dir;
}

struct CacheEntry {
  // Weak, so the cache does not keep a clip's samples in memory after its last holder lets go.
  std::weak_ptr<AudioClip> clip;
  unsigned session = 0;
};

}  // namespace

void SetGeneratedFolder(const std::filesystem::path& dir) { Generated() = dir; }

const std::filesystem::path& GeneratedFolder() { return Generated(); }

std::filesystem::path FindClipFile(std::string_view address) {
  const AssetType* type = AssetTypeOf<AudioClip>();
  if (!type || !IsSafeAssetPath(address)) return {};
  std::vector<std::filesystem::path> roots = Assets::CatalogRoots();
  // Added here too, so generated clips are found even before the App has started the audio module.
  roots.insert(roots.begin(), Generated() / "catalog");
  return FindAssetFile(roots, address, *type);
}

std::shared_ptr<AudioClip> LoadClipAtAddress(std::string_view address) {
  static std::map<std::string, CacheEntry, std::less<>> cache;
  auto it = cache.find(address);
  // A clip from an older session is loaded afresh and its entry replaced.
  if (it != cache.end() && it->second.session == Session())
    if (auto clip = it->second.clip.lock()) return clip;
  std::filesystem::path file = FindClipFile(address);
  if (file.empty()) {
    LogError("no audio clip at address '" + std::string(address) + "'");
    return nullptr;
  }
  auto clip = AudioClip::Load(file, std::string(address));
  // Failures are not cached, so a later call tries the file again.
  if (clip) cache[std::string(address)] = {clip, Session()};
  return clip;
}

}  // namespace eng::audio
