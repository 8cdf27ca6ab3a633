#include "manager/LevelDataMgr.hpp"

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "manager/GameDataMgr.hpp"
#include "objects/PlayerObject.hpp"

PlayerObject* LevelDataMgr::Player() {
  if (PlayerObject* live = player.get()) return live;
  eng::SceneObject* tagged = eng::World::Get().FindWithTag("Player");
  player = eng::Ref<PlayerObject>(tagged ? tagged->GetComponent<PlayerObject>() : nullptr);
  return player.get();
}

void LevelDataMgr::SetPlayer(PlayerObject* p) { player = eng::Ref<PlayerObject>(p); }

const SceneInfo* LevelDataMgr::CurSceneInfo() const { return GameDataMgr::Instance()->sceneInfoDic.Find(curLevelId); }

bool LevelDataMgr::CheckIsHaveNextLevel() const {
  const SceneInfo* info = CurSceneInfo();
  if (!info) {
    // The table always holds the current level; a missing entry means a broken table.
    eng::LogError("level " + std::to_string(curLevelId) + " is not in the level table");
    return false;
  }
  return info->NextId >= 0;
}

void LevelDataMgr::ChangeNextLevelId() {
  if (const SceneInfo* info = CurSceneInfo()) curLevelId = info->NextId;
}

bool LevelDataMgr::CheckAndUnlockNextLevel() {
  bool r = CheckIsHaveNextLevel();
  if (r) GameDataMgr::Instance()->MarkTheUnLockLevel(CurSceneInfo()->NextId);
  return r;
}

void LevelDataMgr::Clear(bool /*IsRestartLevel*/) { player.reset(); }
