#pragma once
// What the audio system asks of a sound output. Each AudioSource owns one voice, named by a
// number that stays valid until DestroyVoice or the end of the backend's session.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "SDL_mixer" or "null", for logs and the state dump.
  virtual const char* name() const = 0;

  // nullptr with `error` filled when the file cannot be decoded.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name, std::string& error) = 0;

  // A new voice number; DestroyVoice stops it and frees the number. Every call below takes a
  // voice number; one that names no live voice (destroyed, or of an older session) does nothing.
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  // From the start; `loop` holds until the voice is stopped or played again.
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
  virtual void Pause(int voice) = 0;   // keeps the position
  virtual void Resume(int voice) = 0;  // after Pause
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;  // 0..1, mute already applied
  virtual bool IsPlaying(int voice) const = 0;          // false when paused or finished
  virtual bool IsPaused(int voice) const = 0;
};

}  // namespace eng
