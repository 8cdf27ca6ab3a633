#pragma once
// Hooks the audio system into the App and the asset system, once, as soon as the audio system
// is linked in: the App starts it (the null backend for --headless, or when no sound device
// opens) and ends it; AudioClip is an asset type read from ".wav" and ".ogg" files; the
// generated catalogue is searched before the shipped one.
namespace eng::audio::detail {

// Runs once (later calls do nothing); true, so a static initialiser can call it.
bool InstallModule();

}  // namespace eng::audio::detail
