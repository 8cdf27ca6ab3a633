/*
 * Registers audio clips as an asset type and the audio system as an App module, whose callbacks
 * start it, update the backend each frame and shut it down.
 */
#include "engine/audio/AudioModule.hpp"

#include "engine/app/App.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipCatalog.hpp"

namespace eng::audio::detail {

bool InstallModule() {
  // The local static runs the lambda on the first call only.
  static const bool installed = [] {
    RegisterAssetType<AudioClip>(
        "AudioClip", {".wav", ".ogg"},
        [](const std::filesystem::path& file, const std::string& address) { return AudioClip::Load(file, address); });
    App::Module module;
    module.name = "audio";
    // A missing sound device is not fatal: the game runs silently.
    module.init = [](App& app, std::string&) {
      // Read when the App starts, so a generated folder set before then still counts.
      Assets::AddCatalogRoot(GeneratedFolder() / "catalog");
      Init(app.config().headless);
      return true;
    };
    module.beginFrame = [](App&) { Backend().Update(); };
    module.shutdown = [](App&) { Shutdown(); };
    App::AddModule(std::move(module));
    return true;
  }();
  return installed;
}

}  // namespace eng::audio::detail
