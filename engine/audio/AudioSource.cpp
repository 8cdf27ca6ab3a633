/*
 * Turns a component's settings into calls on one backend voice. The voice is made when a sound is
 * first played and belongs to an audio session; once the session changes, the source acts as if it
 * had none until Play makes another. Enabling can start the sound, disabling stops it, and
 * destruction gives the voice back.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"

namespace eng {

// A clip named by its address in a scene or template file.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  // A null address empties the field; an unknown one is an error and leaves it empty too.
  static bool Read(const Json& v, std::shared_ptr<AudioClip>& out, BuildContext&, std::string& err) {
    if (v.is_null()) return out.reset(), true;
    if (!v.is_string()) return err = "expected the address of an audio clip", false;
    out = audio::LoadClipAtAddress(v.get<std::string>());
    if (!out) return err = "no audio clip at address '" + v.get<std::string>() + "'", false;
    return true;
  }
};

const bool AudioSource::registered_ = ComponentDef<AudioSource>("AudioSource")
                                          .Field("clip", &AudioSource::clip_)
                                          .Field("loop", &AudioSource::loop_)
                                          .Field("mute", &AudioSource::mute_)
                                          .Field("volume", &AudioSource::volume_)
                                          .Field("playOnEnable", &AudioSource::playOnEnable_);

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again lets its sound run on.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::setMute(bool on) {
  mute_ = on;
  ApplyVolume();
}

void AudioSource::setVolume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    LogWarning("cannot play audio clip '" + clip_->name() + "': the audio source on '" + object().path() + "' is disabled");
    return;
  }
  AudioBackend& backend = audio::Backend();
  int voice = Voice();
  // A paused voice carries on with its old position and loop setting; only a fresh start reads
  // loop_.
  if (backend.IsPaused(voice)) {
    backend.Resume(voice);
    return;
  }
  // Voice() may have just made the voice, which knows nothing of this source's volume yet.
  ApplyVolume();
  backend.Play(voice, clip_, loop_);
}

void AudioSource::Pause() {
  if (int voice = LiveVoice(); voice >= 0) audio::Backend().Pause(voice);
}

void AudioSource::UnPause() {
  if (int voice = LiveVoice(); voice >= 0) audio::Backend().Resume(voice);
}

void AudioSource::Stop() {
  if (int voice = LiveVoice(); voice >= 0) audio::Backend().Stop(voice);
}

bool AudioSource::isPlaying() const {
  int voice = LiveVoice();
  return voice >= 0 && audio::Backend().IsPlaying(voice);
}

bool AudioSource::isPaused() const {
  int voice = LiveVoice();
  return voice >= 0 && audio::Backend().IsPaused(voice);
}

void AudioSource::OnEnabled() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { ReleaseVoice(); }

int AudioSource::Voice() {
  if (LiveVoice() < 0) {
    voice_ = audio::Backend().CreateVoice();
    session_ = audio::Session();
  }
  return voice_;
}

// Voice numbers mean nothing to another session's backend, so an old number must not reach it.
int AudioSource::LiveVoice() const { return session_ == audio::Session() ? voice_ : -1; }

// Runs from both OnDestroyed and the destructor; with voice_ at -1 the second call does nothing.
void AudioSource::ReleaseVoice() {
  if (int voice = LiveVoice(); voice >= 0) audio::Backend().DestroyVoice(voice);
  voice_ = -1;
}

void AudioSource::ApplyVolume() {
  // Clamped here because data files write volume_ directly: 1.5 from a file becomes 1 before it
  // reaches the backend.
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  if (int voice = LiveVoice(); voice >= 0) audio::Backend().SetVolume(voice, mute_ ? 0.0f : volume_);
}

}  // namespace eng
