#pragma once
// Output through SDL_mixer. Short clips are decoded whole into chunks; a playing voice holds
// one mixer channel, and the channel count grows when every channel is busy. Long clips
// (music) stream from their file through the mixer's one music stream, which holds a few
// kilobytes instead of megabytes of samples; a long clip that starts while another streams
// is decoded and played as a chunk, so any number of sources can still play at once. A clip
// still decoding in the background counts as playing from Play on; its channel starts at the
// first Update once it is ready.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/VoiceTable.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class MixerChunk;

class MixerAudioBackend : public AudioBackend {
 public:
  // Made by audio::Init for one session; closes the device when destroyed.
  explicit MixerAudioBackend(unsigned session) : session_(session) {}
  ~MixerAudioBackend() override;

  // Opens the device; false with `error` filled when there is none.
  [[nodiscard]] bool Open(std::string& error);

  const char* name() const override { return "SDL_mixer"; }
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name, std::string& error) override;
  int CreateVoice() override { return voices_.Add(); }
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;
  void Update() override;

 private:
  struct Voice {
    int channel = -1;
    bool streamed = false;            // plays through the music stream
    std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while it plays or waits for it
    float volume = 1;
    bool waiting = false;  // for its clip's samples: starts in Update
    bool loop = false;
    bool paused = false;  // paused while waiting
  };
  bool Stream(int voice, Voice& v, const std::shared_ptr<AudioClip>& clip, bool loop);
  bool Streams(int voice) const;  // the music stream is this voice's
  std::shared_ptr<MixerChunk> Decode(const std::filesystem::path& file);
  MixerChunk* ChunkOf(AudioClip& clip);
  void Start(int voice, Voice& v, Mix_Chunk* chunk);
  int OwnedChannel(int voice) const;  // -1 when another voice has taken it over
  int FreeChannel();
  void Release(int voice);

  unsigned session_;
  bool open_ = false;
  bool subsystem_ = false;
  int frequency_ = 0;
  int channels_ = 0;
  int sampleBytes_ = 0;
  VoiceTable<Voice> voices_;
  std::vector<int> channelOwner_;                    // voice number per mixer channel, -1 when free
  std::vector<int> waiting_;                         // voices that may be waiting for their samples
  std::vector<std::weak_ptr<MixerChunk>> decoding_;  // finished before the device closes
  _Mix_Music* music_ = nullptr;
  int musicOwner_ = -1;
};

}  // namespace eng
