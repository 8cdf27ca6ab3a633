#pragma once
// Silent output for headless runs and tests: a voice "plays" for its clip's length on the
// unscaled clock, or for ever when looping.
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/VoiceTable.hpp"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name, std::string& error) override;
  int CreateVoice() override { return voices_.Add(); }
  void DestroyVoice(int voice) override { voices_.Remove(voice); }
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void SetVolume(int, float) override {}  // nothing is heard
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    State state = State::Stopped;
    double startedAt = 0;  // unscaled time at which position 0 was (or would have been)
    double pausedAt = 0;   // position while paused
  };
  bool Sounding(const Voice& v) const;
  VoiceTable<Voice> voices_;
};

}  // namespace eng
