#pragma once
// Plays one clip at a time through its own voice, with its own volume, mute, loop and pause.
// Sounds run on real time: a time scale of 0 does not hold them. Disabling the source stops
// its sound. In data files: "clip" (an address), "loop", "mute", "volume", "playOnEnable".
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);  // stops the sound of the previous clip
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }  // takes effect at the next Play
  bool mute() const { return mute_; }
  void setMute(bool on);
  float volume() const { return volume_; }
  void setVolume(float volume);  // kept within 0..1
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  // From the start, or from where it was when paused. Needs a clip and an enabled source.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;

  // Keeps the registration of the type linked in (the engine is a static library).
  static bool Registered() { return registered_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  int Voice();           // this source's voice, made anew after an audio restart
  int LiveVoice() const; // -1 when there is none in the current session
  void ReleaseVoice();
  void ApplyVolume();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnEnable_ = false;
  int voice_ = -1;
  unsigned session_ = 0;

  static const bool registered_;
};

}  // namespace eng
