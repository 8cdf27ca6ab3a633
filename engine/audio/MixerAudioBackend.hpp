#pragma once
// Output through SDL_mixer. Clips are decoded whole into chunks (music too, so that any
// number of sources can play at once); a playing voice holds one mixer channel, and the
// channel count grows when every channel is busy.
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/VoiceTable.hpp"

struct Mix_Chunk;

namespace eng {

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

 private:
  struct Voice {
    int channel = -1;
    std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while it plays
    float volume = 1;
  };
  Mix_Chunk* Decode(const std::filesystem::path& file, std::string& error) const;
  Mix_Chunk* ChunkOf(AudioClip& clip);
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
  std::vector<int> channelOwner_;  // voice number per mixer channel, -1 when free
};

}  // namespace eng
