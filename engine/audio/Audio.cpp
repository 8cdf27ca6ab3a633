#include "engine/audio/Audio.hpp"

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioModule.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/log/Log.hpp"

namespace eng::audio {
namespace {

// A plain integer, so that sources dying during static destruction can still compare it.
unsigned session = 1;

struct State {
  std::unique_ptr<AudioBackend> backend;
  bool hasDevice = false;
  // At exit: voices of this session are gone before the backend is.
  ~State() {
    ++session;
    backend.reset();
  }
} state;

[[maybe_unused]] const bool installed = detail::InstallModule();

}  // namespace

bool Init(bool headless, const char* driver) {
  Shutdown();
  [[maybe_unused]] bool registered = AudioSource::Registered();
  if (!headless) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    else SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to SDL's own choice (or SDL_AUDIODRIVER)
    auto mixer = std::make_unique<MixerAudioBackend>(session);
    std::string error;
    if (mixer->Open(error)) {
      state.backend = std::move(mixer);
      state.hasDevice = true;
      Log("audio: sound device opened through SDL_mixer");
      return true;
    }
    LogWarning("audio: no sound device (" + error + "); sounds stay silent");
  }
  state.backend = std::make_unique<NullAudioBackend>();
  return false;
}

void Shutdown() {
  state.backend.reset();
  state.hasDevice = false;
  ++session;
}

AudioBackend& Backend() {
  if (!state.backend) state.backend = std::make_unique<NullAudioBackend>();
  return *state.backend;
}

bool HasDevice() { return state.hasDevice; }

unsigned Session() { return session; }

}  // namespace eng::audio
