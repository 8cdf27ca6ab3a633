#pragma once
// Which level is being played and which cat is in it, across scene loads.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "framework/singleton/BaseManager.hpp"

class PlayerObject;
struct SceneInfo;

class LevelDataMgr : public BaseManager<LevelDataMgr> {
 public:
  std::int32_t CurLevelId() const { return curLevelId; }
  // The registered cat, or the one found by the "Player" tag when none is registered.
  PlayerObject* Player();

  void SetPlayer(PlayerObject* player);
  void SetLevelId(int levelId) { curLevelId = levelId; }
  void ChangeNextLevelId();
  bool CheckIsHaveNextLevel() const;
  bool CheckAndUnlockNextLevel();
  void Clear(bool IsRestartLevel = false);

  // The current level's table entry; nullptr when the table lacks it.
  const SceneInfo* CurSceneInfo() const;
  // The entry of the current level's next level; nullptr on the last level, and (logged) when
  // the table lacks the current or the next level.
  const SceneInfo* NextSceneInfo() const;

 private:
  friend class BaseManager<LevelDataMgr>;
  LevelDataMgr() = default;

  std::int32_t curLevelId = 0;
  eng::Ref<PlayerObject> player;
};
