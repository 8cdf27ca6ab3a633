#pragma once
// Plugs the audio system into the App: Init at start-up (the null backend for --headless, or
// when no sound device opens) and Shutdown when the App ends. Call once before App::Init.
namespace eng::audio {

void AddAppModule();

}  // namespace eng::audio
