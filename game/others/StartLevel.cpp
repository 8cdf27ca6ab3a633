#include "others/StartLevel.hpp"

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/LevelShowPanel.hpp"

void LoadLevelWithCard(const SceneInfo& info, const Action<>& beforeCard) {
  // Taken now: the callbacks outlive this call.
  std::string music = info.MusicRes.value_or("");
  SceneMgr::Instance()->LoadScene(info.Name.value_or(""), [music, beforeCard] {
    if (beforeCard) beforeCard();
    UIMgr::Instance()->ShowPanel<LevelShowPanel>(E_UILayer::Top, [music](LevelShowPanel* card) {
      card->UpdateInfo();
      MusicMgr::Instance()->PlayBKMusic(music);
    });
  });
}

bool HasLevelScene(const SceneInfo& info) {
  std::string name = info.Name.value_or("");
  if (!name.empty() && eng::World::Get().SceneExists(name)) return true;
  eng::LogError("level " + std::to_string(info.Id) + ": its scene '" + name + "' is not among the game's scenes");
  return false;
}

bool EnterLevel(int levelId) {
  const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(levelId);
  if (!info || !info->Name) {
    eng::LogError("level " + std::to_string(levelId) + " is not in the level table");
    return false;
  }
  eng::Log("进入关卡" + *info->Name);
  if (!HasLevelScene(*info)) return false;
  LevelDataMgr::Instance()->SetLevelId(levelId);
  LoadLevelWithCard(*info, [] { UIMgr::Instance()->HidePanel<LevelChoosePanel>(); });
  return true;
}
