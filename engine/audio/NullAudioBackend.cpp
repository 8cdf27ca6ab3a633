/*
 * Simulates playback without sound by deriving each voice's position from the unscaled clock when
 * asked, so nothing needs updating per frame. Play records a start time, Pause turns it into a
 * position, and Resume turns that back into a start time. A clip that runs out leaves its state at
 * Playing, so Sounding, not the state alone, tells whether a voice plays.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundFileLength.hpp"
#include "engine/time/Time.hpp"

namespace eng {

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::filesystem::path& file, std::string name, std::string& error) {
  float length = 0;
  if (!ReadSoundFileLength(file, length, error)) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), file, length);
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Voice* v = voices_.Find(voice);
  if (!v) return;
  v->clip = clip;
  v->loop = loop;
  v->state = clip ? State::Playing : State::Stopped;
  v->startedAt = Time::unscaledTime();
}

void NullAudioBackend::Pause(int voice) {
  Voice* v = voices_.Find(voice);
  if (!v || !Sounding(*v)) return;
  v->pausedAt = Time::unscaledTime() - v->startedAt;
  v->state = State::Paused;
}

void NullAudioBackend::Resume(int voice) {
  Voice* v = voices_.Find(voice);
  if (!v || v->state != State::Paused) return;
  // Played at 10 and paused at 13, a voice stores 3; resumed at 20 it starts from 17, so the pause
  // does not count.
  v->startedAt = Time::unscaledTime() - v->pausedAt;
  v->state = State::Playing;
}

void NullAudioBackend::Stop(int voice) {
  Voice* v = voices_.Find(voice);
  if (!v) return;
  v->clip.reset();
  v->state = State::Stopped;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice* v = voices_.Find(voice);
  return v && Sounding(*v);
}

bool NullAudioBackend::IsPaused(int voice) const {
  const Voice* v = voices_.Find(voice);
  return v && v->state == State::Paused;
}

bool NullAudioBackend::Sounding(const Voice& v) const {
  if (v.state != State::Playing || !v.clip) return false;
  float length = v.clip->length();
  if (length <= 0) return false;
  return v.loop || Time::unscaledTime() - v.startedAt < length;
}

}  // namespace eng
