#pragma once
// Everything the game reads from its JSON files, held for the whole run: audio settings,
// player data with the unlock table, the level table and the HUD's threshold tables. The only
// writer of the two saved files: every change stores both at once.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CatExpressInfo.hpp"
#include "data/MusicData.hpp"
#include "data/Persimmon.hpp"
#include "data/PlayerData.hpp"
#include "data/ProcessInfo.hpp"
#include "data/SceneInfo.hpp"
#include "framework/json/OrderedDict.hpp"
#include "framework/singleton/BaseManager.hpp"

class GameDataMgr : public BaseManager<GameDataMgr> {
 public:
  ~GameDataMgr();

  // The live records; the audio manager keeps a reference to the same MusicData.
  ::MusicData& MusicData() { return musicData; }
  ::PlayerData& PlayerData() { return playerData; }

  void ChangeMusicValue(float v);
  void ChangeSoundValue(float v);
  void OpenOrNotMuisc(bool flag);
  void OpenOrNotSound(bool flag);
  void HaveBeenPlot();
  void ChangeFramePerSecond(int v);
  void MarkTheUnLockLevel(int id);

  // Resource paths of the HUD pictures for an urge fraction; empty when no entry lies below
  // it. The strings live as long as the manager.
  const std::string& CheckCurExpression(float value, bool flag) const;
  const std::string& CheckCurProcessBar(float value) const;
  const std::string& CheckCurPersimmon(float value) const;

 private:
  friend class BaseManager<GameDataMgr>;
  GameDataMgr();

  void SaveData();
  // Folds in what another running copy saved: the union of both unlock tables.
  static void MergeProgress(const ::PlayerData& stored, ::PlayerData& mine);
  static int Cmp(const ExInfo* a, const ExInfo* b);

  ::MusicData musicData;
  ::PlayerData playerData;
  std::vector<SceneInfo> sceneInfoList;

 public:
  // The levels by Id; enumerates in the table's order, which the level list relies on.
  OrderedDict<std::int32_t, SceneInfo> sceneInfoDic;

 private:
  std::vector<CatExpressInfo> catExpressInfos;  // each sorted by Value ascending
  std::vector<ProcessInfo> processInfos;
  std::vector<Persimmon> persimmonInfos;
};
