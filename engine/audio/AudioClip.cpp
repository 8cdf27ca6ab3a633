/*
 * Turns a sound file into a shared clip, passing it through two checks before the active backend
 * decodes it. Each failure handled here is logged and gives nullptr, so callers test only the
 * pointer.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/ClipFileCheck.hpp"
#include "engine/log/Log.hpp"

namespace eng {

AudioClip::AudioClip(std::string name, std::filesystem::path file, float length)
    : name_(std::move(name)), file_(std::move(file)), length_(length) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
  // "sfx/hit.ogg" without a name becomes "hit".
  if (name.empty()) name = file.stem().string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    LogError("cannot load audio clip '" + file.string() + "': no such file");
    return nullptr;
  }
  std::string error;
  // Checked before any decoder sees it: a damaged file may crash the system's decoder.
  if (!audio::CheckClipFile(file, error)) {
    LogError("cannot load audio clip '" + file.string() + "': " + error);
    return nullptr;
  }
  if (!audio::CheckMadeByBuild(file, error)) {
    LogWarning("audio clip '" + file.string() + "' is skipped: " + error);
    return nullptr;
  }
  auto clip = audio::Backend().LoadClip(file, std::move(name), error);
  if (!clip) LogError("cannot load audio clip '" + file.string() + "': " + error);
  return clip;
}

// Samples and session change together, because samples() hands out the pointer only to the session
// stored here. The shared_ptr<void> keeps the deleter it was made with, so the last release still
// frees the real type.
void AudioClip::setSamples(std::shared_ptr<void> samples, unsigned session) {
  samples_ = std::move(samples);
  session_ = session;
}

}  // namespace eng
