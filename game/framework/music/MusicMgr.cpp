/*
 * Plays one background track and a changing set of sound effects, both loaded asynchronously.
 * PlaySound's load callback puts a started source into soundList; Update, run on each physics
 * step, moves finished ones to spareSources, from which TakeSpareSource hands them out again.
 * Volumes and switches are read from the shared settings record when needed, so a callback uses
 * the values current when its clip arrives. Sources are held through Ref, and each use first
 * checks that the object still exists.
 */
#include "framework/music/MusicMgr.hpp"

#include <algorithm>

#include "data/MusicData.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "framework/mono/MonoMgr.hpp"
#include "framework/res/AdrResMgr.hpp"
#include "manager/GameDataMgr.hpp"

// Keeps the address of the settings, not a copy, so changes made there are seen at the next read;
// the record has to outlive this manager.
MusicMgr::MusicMgr() : data(&GameDataMgr::Instance()->MusicData()) {
  MonoMgr::Instance()->AddFixedUpdateListener(Action<>::Bind(this, &MusicMgr::Update));
}

void MusicMgr::Update() {
  // Applied on every step, so flipping MusicIsOpen takes effect without a call to this class.
  if (eng::AudioSource* bk = bkMusic.get()) bk->setMute(!data->MusicIsOpen);
  // With effects off the sweep is skipped, so sources paused by PlayOrPauseSound stay in soundList
  // for it to resume.
  if (!data->SoundIsOpen) return;
  // Runs backwards so that erasing is harmless to the walk: with three entries, erasing index 1
  // shifts only entry 2, which was already visited.
  for (size_t i = soundList.size(); i-- > 0;) {
    eng::AudioSource* source = soundList[i].get();
    if (!source) {
      soundList.erase(soundList.begin() + static_cast<long>(i));
    } else if (!source->isPlaying()) {
      // Drops the source's hold on the clip while it waits among the spares.
      source->setClip(nullptr);
      // Kept, switched off, for the next sound: a jump or a pickup makes no new object.
      source->object().SetActive(false);
      spareSources.emplace_back(source);
      soundList.erase(soundList.begin() + static_cast<long>(i));
    }
  }
}

eng::AudioSource* MusicMgr::TakeSpareSource() {
  while (!spareSources.empty()) {
    eng::AudioSource* source = spareSources.back().get();  // gone with its scene: skipped
    spareSources.pop_back();
    if (source) {
      source->object().SetActive(true);
      return source;
    }
  }
  return nullptr;
}

void MusicMgr::PlayBKMusic(const std::string& name) {
  // One source serves all later tracks, and KeepAcrossLoads lets it outlive scene changes.
  if (!bkMusic) {
    eng::SceneObject* obj = eng::World::Get().CreateObject("BKMusic");
    eng::World::Get().KeepAcrossLoads(obj);
    bkMusic = eng::Ref<eng::AudioSource>(obj->AddComponent<eng::AudioSource>());
  }
  bkMusicName = name;
  musicRequested.push_back(name);
  AdrResMgr::Instance()->LoadResAsync<eng::AudioClip>(name, [this](std::shared_ptr<eng::AudioClip> clip) {
    eng::AudioSource* bk = bkMusic.get();
    // The source may have been destroyed while the clip was loading.
    if (!bk) return;
    bk->setClip(std::move(clip));
    bk->setLoop(true);
    bk->setMute(!data->MusicIsOpen);
    bk->setVolume(data->MusicValue);
    bk->Play();
  });
}

void MusicMgr::StopBKMusic() {
  if (eng::AudioSource* bk = bkMusic.get()) bk->Stop();
}

void MusicMgr::PauseBKMusic() {
  if (eng::AudioSource* bk = bkMusic.get()) bk->Pause();
}

void MusicMgr::ChangeBKMusicValue(float /*v*/) {
  // The caller has stored the value in the settings record already.
  if (eng::AudioSource* bk = bkMusic.get()) bk->setVolume(data->MusicValue);
}

void MusicMgr::PlaySound(const std::string& name, bool isLoop, bool /*isSync*/, const Action<eng::AudioSource*>& callBack) {
  soundsRequested.push_back(name);
  // With sound effects off nothing new starts; otherwise switching them back on would play
  // every sound asked for meanwhile.
  if (!data->SoundIsOpen) return;
  // callBack runs only after Play; each early return in here leaves it uncalled.
  AdrResMgr::Instance()->LoadResAsync<eng::AudioClip>(name, [this, isLoop, callBack](std::shared_ptr<eng::AudioClip> clip) {
    if (!data->SoundIsOpen) return;  // switched off while the clip loaded
    eng::AudioSource* source = TakeSpareSource();
    if (!source) {
      auto tpl = eng::Assets::Load<eng::Template>("Sound/soundObj");
      if (!tpl) {
        eng::LogError("Sound/soundObj: the sound object template is missing");
        return;
      }
      eng::SceneObject* obj = eng::Instantiate(*tpl);
      source = obj ? obj->GetComponent<eng::AudioSource>() : nullptr;
      if (!source) {
        eng::LogError("Sound/soundObj: the template carries no AudioSource");
        if (obj) eng::World::Get().Destroy(obj);
        return;
      }
    }
    // A reused source still carries the loop flag and volume of its previous sound, so all
    // settings are written again before Play.
    source->Stop();
    source->setClip(std::move(clip));
    source->setLoop(isLoop);
    source->setVolume(data->SoundValue);
    source->Play();
    eng::Ref<eng::AudioSource> ref(source);
    // A source must be listed once: with two entries Update would add it to the spares twice, and
    // two later sounds would then share it.
    if (std::find(soundList.begin(), soundList.end(), ref) == soundList.end()) soundList.push_back(ref);
    if (callBack) callBack(source);
  });
}

void MusicMgr::StopSound(eng::AudioSource* source) {
  // The null test keeps a null argument from matching an entry whose object is gone, as both would
  // compare equal. A source that is not listed is left untouched.
  auto it = std::find_if(soundList.begin(), soundList.end(), [source](const auto& r) { return source && r.get() == source; });
  if (it == soundList.end()) return;
  source->Stop();
  soundList.erase(it);
  source->setClip(nullptr);
  eng::World::Get().Destroy(&source->object());
}

void MusicMgr::PlayOrPauseSound(bool isPlay) {
  // Set before the loop; Update and pending load callbacks read this same switch.
  data->SoundIsOpen = isPlay;
  for (auto& ref : soundList) {
    eng::AudioSource* source = ref.get();
    if (!source) continue;
    if (isPlay) source->Play();
    else source->Pause();
  }
}

// Changes only the sources now in soundList; a sound started later takes data->SoundValue.
void MusicMgr::ChangeSoundValue(float v) {
  for (auto& ref : soundList)
    if (eng::AudioSource* source = ref.get()) source->setVolume(v);
}

// Destroys the listed sources rather than keeping them for reuse; those already in spareSources
// stay available.
void MusicMgr::ClearSound() {
  for (auto& ref : soundList) {
    if (eng::AudioSource* source = ref.get()) {
      source->Stop();
      source->setClip(nullptr);
      eng::World::Get().Destroy(&source->object());
    }
  }
  soundList.clear();
  eng::Log("清空音效相关记录" + std::to_string(soundList.size()));
}
