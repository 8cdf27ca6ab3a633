#include "others/StartLevel.hpp"

#include "engine/log/Log.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"

bool EnterLevel(int levelId) {
  const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(levelId);
  if (!info || !info->Name) {
    eng::LogError("level " + std::to_string(levelId) + " is not in the level table");
    return false;
  }
  LevelDataMgr::Instance()->SetLevelId(levelId);
  SceneMgr::Instance()->LoadScene(*info->Name);
  return true;
}
