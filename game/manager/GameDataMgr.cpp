#include "manager/GameDataMgr.hpp"

#include <algorithm>

#include "data/SettingLimits.hpp"
#include "engine/assets/BrowserStorage.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "framework/json/JsonMgr.hpp"
#include "framework/music/MusicMgr.hpp"

namespace {

// Lookups return references, so "nothing found" needs a string that outlives the call.
const std::string kNoRes;

const std::string& ResOf(const ExResInfo& info) { return info.Res ? *info.Res : kNoRes; }

// Position of the last entry whose Value is strictly below `value`, -1 when there is none.
template <class T>
int LastBelow(const std::vector<T>& list, float value) {
  // Binary search on a list sorted ascending. With Values 0, 0.3, 0.6 and value 0.6, mid 1 is
  // below, so found = 1; mid 2 is not below, so the search ends with 1. An exact match therefore
  // still belongs to the entry before it.
  int low = 0;
  int high = static_cast<int>(list.size()) - 1;
  int found = -1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    if (list[mid].Value < value) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return found;
}

}  // namespace

GameDataMgr::GameDataMgr() {
  JsonMgr& json = *JsonMgr::Instance();
  musicData = json.LoadData<::MusicData>("MusicData", JsonType::Mapper);
  playerData = json.LoadData<::PlayerData>("PlayerData", JsonType::Mapper);
  // A stored frame rate of 0 would switch frame pacing off; values out of range are not saved back.
  if (ClampToValidRanges(musicData)) eng::LogWarning("[GameDataMgr] 音量超出范围, 已调整到 0..1");
  if (ClampToValidRanges(playerData))
    eng::LogWarning("[GameDataMgr] 帧率不在可选范围内, 已改为 " + std::to_string(playerData.FramePerSecond));
  sceneInfoList = json.LoadData<std::vector<SceneInfo>>("SceneInfos", JsonType::Mapper);
  for (const SceneInfo& info : sceneInfoList) {
    if (!sceneInfoDic.Add(info.Id, info)) {
      // A table is expected to have unique Ids; the first entry stays in charge.
      eng::LogError("[GameDataMgr] 关卡表中的关卡 Id 重复: " + std::to_string(info.Id) + ", 保留第一个");
      continue;
    }
    if (!playerData.UnLockLevel) playerData.UnLockLevel.emplace();
    const std::string key = std::to_string(info.Id);
    // Saved progress wins over the table's start status.
    if (!playerData.UnLockLevel->ContainsKey(key)) playerData.UnLockLevel->Add(key, info.InitStatus == 1);
  }
  SaveData();
  // In a browser another tab may store its progress over this one's: it is written again, merged.
  eng::SetStoredFolderRewrite([] { GameDataMgr::Instance()->SaveData(); });

  const auto sortByValue = [](auto& list) {
    std::sort(list.begin(), list.end(), [](const ExInfo& a, const ExInfo& b) { return Cmp(&a, &b) < 0; });
  };
  catExpressInfos = json.LoadData<std::vector<CatExpressInfo>>("CatExpressInfos", JsonType::Mapper);
  sortByValue(catExpressInfos);
  processInfos = json.LoadData<std::vector<ProcessInfo>>("ProcessInfos", JsonType::Mapper);
  sortByValue(processInfos);
  persimmonInfos = json.LoadData<std::vector<Persimmon>>("PersimmonInfos", JsonType::Mapper);
  sortByValue(persimmonInfos);
}

GameDataMgr::~GameDataMgr() { eng::SetStoredFolderRewrite(nullptr); }

void GameDataMgr::SaveData() {
  JsonMgr& json = *JsonMgr::Instance();
  json.SaveData(musicData, "MusicData", JsonType::Mapper);
  // Another copy of the game running on this folder may have saved progress since: it is kept.
  json.SaveMerged(playerData, "PlayerData", MergeProgress, JsonType::Mapper);
}

void GameDataMgr::MergeProgress(const ::PlayerData& stored, ::PlayerData& mine) {
  // An unlock is never taken back, and a story seen stays seen; the settings are this copy's.
  if (!stored.IsFirst) mine.IsFirst = false;
  if (!stored.UnLockLevel) return;
  if (!mine.UnLockLevel) mine.UnLockLevel.emplace();
  for (const auto& [level, open] : *stored.UnLockLevel) {
    if (bool* own = mine.UnLockLevel->Find(level)) *own = *own || open;
    else mine.UnLockLevel->Add(level, open);
  }
}

// Three-way result: negative, zero or positive, with null before any entry.
int GameDataMgr::Cmp(const ExInfo* a, const ExInfo* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  if (a->Value < b->Value) return -1;
  return a->Value > b->Value ? 1 : 0;
}

void GameDataMgr::ChangeMusicValue(float v) {
  musicData.MusicValue = v;
  SaveData();
  MusicMgr::Instance()->ChangeBKMusicValue(v);
}

void GameDataMgr::ChangeSoundValue(float v) {
  musicData.SoundValue = v;
  SaveData();
  MusicMgr::Instance()->ChangeSoundValue(musicData.SoundValue);
}

void GameDataMgr::OpenOrNotMuisc(bool flag) {
  musicData.MusicIsOpen = flag;
  SaveData();
  // Without a background source only the stored flag changes.
  if (eng::AudioSource* bk = MusicMgr::Instance()->BkMusic()) bk->setMute(!flag);
}

void GameDataMgr::OpenOrNotSound(bool flag) {
  musicData.SoundIsOpen = flag;
  SaveData();
  MusicMgr::Instance()->PlayOrPauseSound(flag);
}

void GameDataMgr::HaveBeenPlot() {
  playerData.IsFirst = false;
  SaveData();
}

void GameDataMgr::ChangeFramePerSecond(int v) {
  playerData.FramePerSecond = v;
  SaveData();
  eng::Application::setTargetFrameRate(v);
  eng::Log("当前帧率为" + std::to_string(v));
}

void GameDataMgr::MarkTheUnLockLevel(int id) {
  // Without a level table there is no unlock table yet; an unlock still has to be kept.
  if (!playerData.UnLockLevel) playerData.UnLockLevel.emplace();
  (*playerData.UnLockLevel)[std::to_string(id)] = true;
  eng::Log("解锁" + std::to_string(id));
  SaveData();
}

const std::string& GameDataMgr::CheckCurExpression(float value, bool flag) const {
  const int wanted = flag ? 1 : 0;
  for (int i = LastBelow(catExpressInfos, value); i >= 0; --i)
    if (catExpressInfos[i].Flag == wanted) return ResOf(catExpressInfos[i]);
  return kNoRes;
}

// The threshold itself does not count as reached: value 0 against a first entry at 0 finds nothing
// and gives the empty string.
const std::string& GameDataMgr::CheckCurProcessBar(float value) const {
  const int found = LastBelow(processInfos, value);
  return found < 0 ? kNoRes : ResOf(processInfos[found]);
}

const std::string& GameDataMgr::CheckCurPersimmon(float value) const {
  const int found = LastBelow(persimmonInfos, value);
  return found < 0 ? kNoRes : ResOf(persimmonInfos[found]);
}
