#include "engine/audio/AudioModule.hpp"

#include "engine/app/App.hpp"
#include "engine/audio/Audio.hpp"

namespace eng::audio {

void AddAppModule() {
  static bool added = false;
  if (added) return;
  added = true;
  App::Module module;
  module.name = "audio";
  // A missing sound device is not fatal: the game runs silently.
  module.init = [](App& app, std::string&) {
    Init(app.config().headless);
    return true;
  };
  module.shutdown = [](App&) { Shutdown(); };
  App::AddModule(std::move(module));
}

}  // namespace eng::audio
