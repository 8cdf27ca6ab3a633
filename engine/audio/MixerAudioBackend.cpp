/*
 * Plays voices through SDL_mixer along two paths. A long clip streams from its file through the
 * one music slot when that is free; any other clip, or a long one that cannot stream, plays from a
 * decoded chunk on a mixer channel. A chunk still being decoded puts its voice on a waiting list,
 * which Update works through, so Update must run regularly for such sounds to start. channelOwner_
 * and musicOwner_ say which voice holds which output, and Release clears both sides before a voice
 * is used again.
 */
#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MixerChunk.hpp"
#include "engine/audio/SoundFileLength.hpp"
#include "engine/log/Log.hpp"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
constexpr float kStreamSeconds = 10;  // clips at least this long stream from their file

// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
  // Workers decode through SDL_mixer, so they must finish before it is closed.
  for (auto& d : decoding_)
    if (auto chunk = d.lock()) chunk->Wait();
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
  // The flags record how far opening got, so that after a failure the destructor undoes the steps
  // that succeeded.
  subsystem_ = true;
  // Without the OGG decoder WAV files still play; an OGG clip then fails to load by itself.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    return false;
  }
  open_ = true;
  Uint16 format = 0;
  // The length sum in LoadClip needs the format that chunks are converted to.
  Mix_QuerySpec(&frequency_, &format, &channels_);
  sampleBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
  channelOwner_.assign(Mix_AllocateChannels(kFirstChannels), -1);
  return true;
}

std::shared_ptr<MixerChunk> MixerAudioBackend::Decode(const std::filesystem::path& file) {
  auto chunk = MixerChunk::Decode(file);
  // Dropping expired entries keeps the list down to chunks still in use.
  std::erase_if(decoding_, [](const std::weak_ptr<MixerChunk>& d) { return d.expired(); });
  decoding_.push_back(chunk);
  return chunk;
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::filesystem::path& file, std::string name, std::string& error) {
  float seconds = 0;
  std::string lengthError;
  bool lengthKnown = ReadSoundFileLength(file, seconds, lengthError);
  // At exactly 10 seconds a clip already streams; it gets no samples here.
  if (lengthKnown && seconds >= kStreamSeconds) {
    // Opened once to prove it plays; its samples are read as it plays.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return error = Mix_GetError(), nullptr;
    Mix_FreeMusic(music);
    return std::make_shared<AudioClip>(std::move(name), file, seconds);
  }
  std::shared_ptr<MixerChunk> chunk;
  if (DecodesInBackground(file)) {
    // The length is in the stream's headers; a file that has none is refused now.
    if (!lengthKnown) return error = lengthError, nullptr;
    chunk = Decode(file);
  } else {
    chunk = Decode(file);
    // This file was decoded inside Decode, so no chunk now means it failed.
    Mix_Chunk* samples = chunk->Ready();
    if (!samples) return error = chunk->error(), nullptr;
    // At 44100 Hz, 2 channels and 2 bytes a sample, 441000 bytes last 2.5 seconds.
    seconds = static_cast<float>(samples->alen / (static_cast<double>(frequency_) * channels_ * sampleBytes_));
  }
  auto clip = std::make_shared<AudioClip>(std::move(name), file, seconds);
  clip->setSamples(std::move(chunk), session_);
  return clip;
}

// The clip owns the chunk, so the pointer is good only while the clip keeps it. Long clips, loaded
// without samples, are decoded here the first time they cannot stream.
MixerChunk* MixerAudioBackend::ChunkOf(AudioClip& clip) {
  if (void* samples = clip.samples(session_)) return static_cast<MixerChunk*>(samples);
  // Loaded before the audio system was restarted: decode it for this device.
  auto chunk = Decode(clip.file());
  MixerChunk* raw = chunk.get();
  clip.setSamples(std::move(chunk), session_);
  return raw;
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
    // A finished sound keeps its channel until another needs it; its voice must then forget the
    // channel.
    if (Voice* previous = voices_.Find(owner)) {
      previous->channel = -1;
      previous->clip.reset();
    }
    channelOwner_[ch] = -1;
    return static_cast<int>(ch);
  }
  int count = static_cast<int>(channelOwner_.size());
  if (count >= kMostChannels) return -1;
  // With 16 busy channels this makes 32 and returns 16, the first new one.
  channelOwner_.resize(Mix_AllocateChannels(count * 2), -1);
  return count;
}

bool MixerAudioBackend::Streams(int voice) const {
  const Voice* v = voices_.Find(voice);
  return v && v->streamed && musicOwner_ == voice;
}

bool MixerAudioBackend::Stream(int voice, Voice& v, const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (clip->length() < kStreamSeconds) return false;
  // SDL_mixer plays one music at a time, and paused music still counts as playing.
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
  // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel counts repeats, so Start passes 0.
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
    // Halted before the clip is let go, as the clip may hold the last reference to the chunk being
    // played.
    Mix_HaltChannel(ch);
    channelOwner_[ch] = -1;
  }
  v->channel = -1;
  v->clip.reset();
  v->waiting = v->paused = false;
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
  MixerChunk* chunk = ChunkOf(*clip);
  v->clip = clip;
  v->loop = loop;
  if (Mix_Chunk* samples = chunk->Ready()) return Start(voice, *v, samples);
  if (chunk->failed()) {
    LogWarning("cannot play audio clip '" + clip->file().string() + "': " + chunk->error());
    v->clip.reset();
    return;
  }
  v->waiting = true;
  waiting_.push_back(voice);
}

void MixerAudioBackend::Start(int voice, Voice& v, Mix_Chunk* chunk) {
  int ch = FreeChannel();
  if (ch < 0) {
    LogWarning("audio clip '" + v.clip->name() + "' not played: every mixer channel is busy");
    v.clip.reset();
    return;
  }
  // A channel keeps the volume of its last user, so it is set before the sound starts.
  Mix_Volume(ch, MixerVolume(v.volume));
  if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
    LogWarning("audio clip '" + v.clip->name() + "' not played: " + Mix_GetError());
    v.clip.reset();
    return;
  }
  channelOwner_[ch] = voice;
  v.channel = ch;
}

void MixerAudioBackend::Update() {
  std::erase_if(waiting_, [this](int voice) {
    Voice* v = voices_.Find(voice);
    // Stopped or destroyed voices leave the list here, as does a second entry from a voice played
    // again while waiting.
    if (!v || !v->waiting) return true;
    MixerChunk* chunk = ChunkOf(*v->clip);
    Mix_Chunk* samples = chunk->Ready();
    // A chunk that finishes between these two calls has not failed either, and is picked up by the
    // next Update.
    if (!samples && !chunk->failed()) return false;
    bool paused = v->paused;
    v->waiting = v->paused = false;
    if (!samples) {
      LogWarning("cannot play audio clip '" + v->clip->file().string() + "': " + chunk->error());
      v->clip.reset();
      return true;
    }
    Start(voice, *v, samples);
    // Paused while waiting: the sound starts and is held at once, so Resume plays it from about
    // its start.
    if (paused && v->channel >= 0) Mix_Pause(v->channel);
    return true;
  });
}

void MixerAudioBackend::Pause(int voice) {
  if (Streams(voice)) {
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) Mix_PauseMusic();
    return;
  }
  // No channel is held yet; Update applies the flag when the sound starts.
  if (Voice* v = voices_.Find(voice); v && v->waiting) v->paused = true;
  if (int ch = OwnedChannel(voice); ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch)) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(int voice) {
  if (Streams(voice)) {
    if (Mix_PausedMusic()) Mix_ResumeMusic();
    return;
  }
  if (Voice* v = voices_.Find(voice); v && v->waiting) v->paused = false;
  if (int ch = OwnedChannel(voice); ch >= 0 && Mix_Paused(ch)) Mix_Resume(ch);
}

void MixerAudioBackend::Stop(int voice) { Release(voice); }

void MixerAudioBackend::SetVolume(int voice, float volume) {
  Voice* v = voices_.Find(voice);
  if (!v) return;
  // Kept even without an output, since Start and Stream read it when the sound begins.
  v->volume = volume;
  if (Streams(voice)) Mix_VolumeMusic(MixerVolume(volume));
  else if (int ch = OwnedChannel(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  if (Streams(voice)) return Mix_PlayingMusic() && !Mix_PausedMusic();
  // A waiting voice counts as playing, so callers do not take its sound for finished.
  if (const Voice* v = voices_.Find(voice); v && v->waiting) return !v->paused;
  int ch = OwnedChannel(voice);
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool MixerAudioBackend::IsPaused(int voice) const {
  if (Streams(voice)) return Mix_PlayingMusic() && Mix_PausedMusic();
  if (const Voice* v = voices_.Find(voice); v && v->waiting) return v->paused;
  int ch = OwnedChannel(voice);
  return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

}  // namespace eng
