#pragma once
// Start and end of the audio system. The App's audio module (AudioModule.hpp) calls Init at
// start-up and Shutdown at the end; until Init, and after Shutdown, the null backend serves,
// so tests need no set-up.
#include "engine/audio/AudioBackend.hpp"

namespace eng::audio {

// Headless runs get the null backend. Otherwise SDL_mixer opens the default device (or the SDL
// audio driver named by `driver`); when it cannot, a warning is logged and the null backend
// serves, so the game still runs. True when a real device is open.
bool Init(bool headless, const char* driver = nullptr);
// Stops every sound and closes the device. Sources keep their settings and get a new voice
// when played again.
void Shutdown();

// The backend in use; the null backend (made on first use) when no device is open.
AudioBackend& Backend();
// Whether a real device is open (false headless and before Init).
bool HasDevice();
// Changes with every Init and Shutdown; voices of an older session are gone.
unsigned Session();

}  // namespace eng::audio
