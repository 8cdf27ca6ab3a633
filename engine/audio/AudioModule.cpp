/*
 * Registers the clip asset type and a module whose hooks start and stop the audio system.
 */
#include "engine/audio/AudioModule.hpp"

#include "engine/assets/AssetType.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/core/Module.hpp"

namespace eng::audio::detail {

bool InstallModule() {
  // The static's initialiser runs once, so repeated calls add no second module.
  static const bool installed = [] {
    RegisterAssetType<AudioClip>(
        "AudioClip", {".wav", ".ogg"},
        [](const std::filesystem::path& file, const std::string& address) { return AudioClip::Load(file, address); });
    Module module;
    module.name = "audio";
    // A missing sound device is not fatal: the game runs silently.
    module.init = [](Engine&, const ModuleSettings& settings, std::string&) {
      // Asked for when the module starts, not at registration, so a SetGeneratedFolder call made
      // in between still counts. The result of Init is ignored, as the null backend then serves.
      Assets::AddCatalogRoot(GeneratedFolder() / "catalog");
      Init(settings.headless);
      return true;
    };
    module.beginFrame = [](Engine&) { Backend().Update(); };
    module.shutdown = [](Engine&) { Shutdown(); };
    modules::Add(std::move(module));
    return true;
  }();
  return installed;
}

}  // namespace eng::audio::detail
