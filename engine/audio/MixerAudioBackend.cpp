#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundFileLength.hpp"
#include "engine/log/Log.hpp"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
constexpr float kStreamSeconds = 10;  // clips at least this long stream from their file

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

std::shared_ptr<void> Owned(Mix_Chunk* chunk) {
  return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
  if (open_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  // Without the OGG decoder WAV files still play; an OGG clip then fails to load by itself.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    return false;
  }
  open_ = true;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  sampleBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
  channelOwner_.assign(Mix_AllocateChannels(kFirstChannels), -1);
  return true;
}

Mix_Chunk* MixerAudioBackend::Decode(const std::filesystem::path& file, std::string& error) const {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) error = rw ? Mix_GetError() : SDL_GetError();
  return chunk;
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::filesystem::path& file, std::string name, std::string& error) {
  float seconds = 0;
  std::string unknown;
  if (ReadSoundFileLength(file, seconds, unknown) && seconds >= kStreamSeconds) {
    // Opened once to prove it plays; its samples are read as it plays.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return error = Mix_GetError(), nullptr;
    Mix_FreeMusic(music);
    return std::make_shared<AudioClip>(std::move(name), file, seconds);
  }
  Mix_Chunk* chunk = Decode(file, error);
  if (!chunk) return nullptr;
  double frameBytes = static_cast<double>(frequency_) * channels_ * sampleBytes_;
  auto clip = std::make_shared<AudioClip>(std::move(name), file, static_cast<float>(chunk->alen / frameBytes));
  clip->setSamples(Owned(chunk), session_);
  return clip;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(AudioClip& clip) {
  if (void* samples = clip.samples(session_)) return static_cast<Mix_Chunk*>(samples);
  // Loaded before the audio system was restarted: decode it for this device.
  std::string error;
  Mix_Chunk* chunk = Decode(clip.file(), error);
  if (!chunk) {
    LogWarning("cannot play audio clip '" + clip.file().string() + "': " + error);
    return nullptr;
  }
  clip.setSamples(Owned(chunk), session_);
  return chunk;
}

int MixerAudioBackend::OwnedChannel(int voice) const {
  const Voice* v = voices_.Find(voice);
  if (!v || v->channel < 0 || channelOwner_[v->channel] != voice) return -1;
  return v->channel;
}

int MixerAudioBackend::FreeChannel() {
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    int owner = channelOwner_[ch];
    if (owner >= 0 && Mix_Playing(static_cast<int>(ch))) continue;  // paused counts as busy
    if (Voice* previous = voices_.Find(owner)) {
      previous->channel = -1;
      previous->clip.reset();
    }
    channelOwner_[ch] = -1;
    return static_cast<int>(ch);
  }
  int count = static_cast<int>(channelOwner_.size());
  if (count >= kMostChannels) return -1;
  channelOwner_.resize(Mix_AllocateChannels(count * 2), -1);
  return count;
}

bool MixerAudioBackend::Streams(int voice) const {
  const Voice* v = voices_.Find(voice);
  return v && v->streamed && musicOwner_ == voice;
}

bool MixerAudioBackend::Stream(int voice, Voice& v, const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (clip->length() < kStreamSeconds) return false;
  if (musicOwner_ >= 0 && Mix_PlayingMusic()) return false;
  if (Voice* previous = voices_.Find(musicOwner_)) {  // its music has ended
    previous->streamed = false;
    previous->clip.reset();
  }
  if (music_) Mix_FreeMusic(music_);
  music_ = Mix_LoadMUS(clip->file().c_str());
  musicOwner_ = -1;
  if (!music_) return false;
  Mix_VolumeMusic(MixerVolume(v.volume));
  if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) return false;
  musicOwner_ = voice;
  v.streamed = true;
  v.clip = clip;
  return true;
}

void MixerAudioBackend::Release(int voice) {
  Voice* v = voices_.Find(voice);
  if (!v) return;
  if (Streams(voice)) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicOwner_ = -1;
  }
  v->streamed = false;
  if (int ch = OwnedChannel(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelOwner_[ch] = -1;
  }
  v->channel = -1;
  v->clip.reset();
}

void MixerAudioBackend::DestroyVoice(int voice) {
  Release(voice);
  voices_.Remove(voice);
}

void MixerAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Release(voice);
  Voice* v = voices_.Find(voice);
  if (!v || !clip) return;
  if (Stream(voice, *v, clip, loop)) return;
  Mix_Chunk* chunk = ChunkOf(*clip);
  if (!chunk) return;
  int ch = FreeChannel();
  if (ch < 0) {
    LogWarning("audio clip '" + clip->name() + "' not played: every mixer channel is busy");
    return;
  }
  Mix_Volume(ch, MixerVolume(v->volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    LogWarning("audio clip '" + clip->name() + "' not played: " + Mix_GetError());
    return;
  }
  channelOwner_[ch] = voice;
  v->channel = ch;
  v->clip = clip;
}

void MixerAudioBackend::Pause(int voice) {
  if (Streams(voice)) {
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) Mix_PauseMusic();
    return;
  }
  if (int ch = OwnedChannel(voice); ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch)) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(int voice) {
  if (Streams(voice)) {
    if (Mix_PausedMusic()) Mix_ResumeMusic();
    return;
  }
  if (int ch = OwnedChannel(voice); ch >= 0 && Mix_Paused(ch)) Mix_Resume(ch);
}

void MixerAudioBackend::Stop(int voice) { Release(voice); }

void MixerAudioBackend::SetVolume(int voice, float volume) {
  Voice* v = voices_.Find(voice);
  if (!v) return;
  v->volume = volume;
  if (Streams(voice)) Mix_VolumeMusic(MixerVolume(volume));
  else if (int ch = OwnedChannel(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  if (Streams(voice)) return Mix_PlayingMusic() && !Mix_PausedMusic();
  int ch = OwnedChannel(voice);
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool MixerAudioBackend::IsPaused(int voice) const {
  if (Streams(voice)) return Mix_PlayingMusic() && Mix_PausedMusic();
  int ch = OwnedChannel(voice);
  return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

}  // namespace eng
