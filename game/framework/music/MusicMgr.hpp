#pragma once
// The game's one audio manager: a looping background track and any number of one-shot sound
// effects, played at the saved volumes and switches; finished effects are removed by itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "framework/events/Action.hpp"
#include "framework/singleton/BaseManager.hpp"

struct MusicData;

class MusicMgr : public BaseManager<MusicMgr> {
 public:
  void PlayBKMusic(const std::string& name);
  void StopBKMusic();
  void PauseBKMusic();
  void ChangeBKMusicValue(float v);

  void PlaySound(const std::string& name, bool isLoop = false, bool isSync = false,
                 const Action<eng::AudioSource*>& callBack = {});
  void StopSound(eng::AudioSource* source);
  void PlayOrPauseSound(bool isPlay);
  void ChangeSoundValue(float v);
  void ClearSound();

  // The background-music source, or nullptr before the first PlayBKMusic (or once destroyed).
  eng::AudioSource* BkMusic() const { return bkMusic.get(); }
  // Every sound name asked of PlaySound, in order (the state dump reports it).
  const std::vector<std::string>& SoundsRequested() const { return soundsRequested; }
  // Every track name asked of PlayBKMusic, in order (the state dump reports it).
  const std::vector<std::string>& MusicRequested() const { return musicRequested; }
  // The name of the track last asked of PlayBKMusic.
  const std::string& BkMusicName() const { return bkMusicName; }

  eng::Ref<eng::AudioSource> bkMusic;
  std::vector<eng::Ref<eng::AudioSource>> soundList;

 private:
  friend class BaseManager<MusicMgr>;
  MusicMgr();
  void Update();
  // A finished sound's source, switched on again; nullptr when there is none.
  eng::AudioSource* TakeSpareSource();

  MusicData* data;
  std::vector<std::string> soundsRequested;
  std::vector<eng::Ref<eng::AudioSource>> spareSources;  // finished, inactive
  std::vector<std::string> musicRequested;
  std::string bkMusicName;
};
