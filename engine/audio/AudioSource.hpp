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

  // The clip it plays (shared with other sources); empty when none.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);  // stops the sound of the previous clip
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }  // takes effect at the next Play
  bool mute() const { return mute_; }
  // Applies to the playing sound at once; a muted source keeps playing silently.
  void setMute(bool on);
  float volume() const { return volume_; }
  void setVolume(float volume);  // kept within 0..1
  // With it on, OnEnabled plays the clip (as the sound-effect template does).
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  // From the start, or from where it was when paused. Needs a clip and an enabled source.
  void Play();
  // Pause keeps the position for UnPause; Stop rewinds. Without a sound they do nothing.
  void Pause();
  void UnPause();
  void Stop();
  // True while a sound runs (a non-looping one ends after its length of real time); paused is not playing.
  bool isPlaying() const;
  bool isPaused() const;

  // Keeps the registration of the type linked in (the engine is a static library).
  static bool Registered() { return registered_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  int Voice();            // this source's voice, made anew after an audio restart
  int LiveVoice() const;  // -1 when there is none in the current session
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
