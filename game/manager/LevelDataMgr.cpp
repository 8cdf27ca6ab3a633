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

const SceneInfo* LevelDataMgr::NextSceneInfo() const {
  const SceneInfo* info = CurSceneInfo();
  if (!info) {
    // The table always holds the current level; a missing entry means a broken table.
    eng::LogError("level " + std::to_string(curLevelId) + " is not in the level table");
    return nullptr;
  }
  if (info->NextId < 0) return nullptr;
  const SceneInfo* next = GameDataMgr::Instance()->sceneInfoDic.Find(info->NextId);
  // A next level the table lacks could neither be unlocked nor entered: this level ends the
  // game instead of offering a way on that leads nowhere.
  if (!next)
    eng::LogError("level " + std::to_string(curLevelId) + " names the next level " + std::to_string(info->NextId) +
                  ", which is not in the level table");
  return next;
}

bool LevelDataMgr::CheckIsHaveNextLevel() const { return NextSceneInfo() != nullptr; }

void LevelDataMgr::ChangeNextLevelId() {
  if (const SceneInfo* next = NextSceneInfo()) curLevelId = next->Id;
}

bool LevelDataMgr::CheckAndUnlockNextLevel() {
  const SceneInfo* next = NextSceneInfo();
  if (next) GameDataMgr::Instance()->MarkTheUnLockLevel(next->Id);
  return next != nullptr;
}

void LevelDataMgr::Clear(bool /*IsRestartLevel*/) { player.reset(); }
