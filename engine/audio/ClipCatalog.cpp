#include "engine/audio/ClipCatalog.hpp"

#include <map>
#include <string>

#include "engine/assets/Folders.hpp"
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

// Plain names and sub-folders only: no absolute paths, no way out through "..".
bool SafeAddress(const std::filesystem::path& address) {
  if (address.empty() || address.is_absolute() || address.has_root_name()) return false;
  for (const auto& part : address)
    if (part == ".." || part == ".") return false;
  return true;
}

struct CacheEntry {
  std::weak_ptr<AudioClip> clip;
  unsigned session = 0;
};

}  // namespace

void SetGeneratedFolder(const std::filesystem::path& dir) { Generated() = dir; }

const std::filesystem::path& GeneratedFolder() { return Generated(); }

std::filesystem::path FindClipFile(std::string_view address) {
  std::filesystem::path relative{std::u8string_view(reinterpret_cast<const char8_t*>(address.data()), address.size())};
  if (!SafeAddress(relative)) return {};
  for (const std::filesystem::path& root : {Generated() / "catalog", folders::CatalogFolder()}) {
    for (const char* extension : {".wav", ".ogg"}) {
      std::filesystem::path file = root / relative;
      file += extension;
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  }
  return {};
}

std::shared_ptr<AudioClip> LoadClipAtAddress(std::string_view address) {
  static std::map<std::string, CacheEntry, std::less<>> cache;
  auto it = cache.find(address);
  if (it != cache.end() && it->second.session == Session())
    if (auto clip = it->second.clip.lock()) return clip;
  std::filesystem::path file = FindClipFile(address);
  if (file.empty()) {
    LogError("no audio clip at address '" + std::string(address) + "'");
    return nullptr;
  }
  auto clip = AudioClip::Load(file, std::string(address));
  if (clip) cache[std::string(address)] = {clip, Session()};
  return clip;
}

}  // namespace eng::audio
