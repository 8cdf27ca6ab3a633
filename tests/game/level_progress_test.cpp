// Level progress: current level, next level, unlocks and the registered cat.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/TempGameFolders.hpp"

namespace {

struct ThreeLevels {
  TempGameFolders folders;
  ThreeLevels() {
    folders.Packaged("SceneInfos.json", R"([{"Id":0,"Name":"L0","NextId":1,"InitStatus":1},{"Id":1,"Name":"L1","NextId":2},)"
                                        R"({"Id":2,"Name":"L2","NextId":-1}])");
  }
};

}  // namespace

TEST(LevelProgress, UnlockingTheNextLevelSavesAndLeavesTheCurrentLevel) {
  ThreeLevels levels;
  eng::log::Capture capture;
  LevelDataMgr* lvl = LevelDataMgr::Instance();
  EXPECT_EQ(lvl->CurLevelId(), 0);
  EXPECT_TRUE(lvl->CheckAndUnlockNextLevel());
  EXPECT_EQ(lvl->CurLevelId(), 0);
  EXPECT_TRUE(capture.Contains("解锁1"));
  auto saved = levels.folders.Dir().Read("data/PlayerData.json");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find(R"("1":true)"), std::string::npos);

  // Already unlocked: still marked, logged and saved.
  size_t saves = capture.Count("[JsonMgr] 保存路径");
  EXPECT_TRUE(lvl->CheckAndUnlockNextLevel());
  EXPECT_EQ(capture.Count("解锁1"), 2u);
  EXPECT_GT(capture.Count("[JsonMgr] 保存路径"), saves);

  lvl->ChangeNextLevelId();
  EXPECT_EQ(lvl->CurLevelId(), 1);
}

// A level naming a next level that the table lacks counts as a last level: the game ends there
// rather than offering a way on that leads nowhere.
TEST(LevelProgress, LastLevelHasNoNextAndUnlocksNothing) {
  TempGameFolders folders;
  folders.Packaged("SceneInfos.json", R"([{"Id":0,"Name":"L0","NextId":1,"InitStatus":1},{"Id":1,"Name":"L1","NextId":5},)"
                                      R"({"Id":2,"Name":"L2","NextId":-1}])");
  GameDataMgr::Instance();  // its creation saves; only what follows counts
  struct Case {
    int level;
    const char* error;  // logged as an error, or nothing
  };
  for (const Case& c : {Case{2, nullptr}, Case{1, "level 1 names the next level 5, which is not in the level table"}}) {
    LevelDataMgr* lvl = LevelDataMgr::Instance();
    lvl->SetLevelId(c.level);
    eng::log::Capture capture;
    EXPECT_FALSE(lvl->CheckIsHaveNextLevel()) << c.level;
    EXPECT_FALSE(lvl->CheckAndUnlockNextLevel()) << c.level;
    EXPECT_FALSE(capture.Contains("解锁")) << c.level;
    EXPECT_FALSE(capture.Contains("保存路径")) << c.level;
    EXPECT_EQ(capture.Contains(eng::LogLevel::Error, ""), c.error != nullptr) << c.level;
    if (c.error) {
      EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, c.error));
    }
    lvl->ChangeNextLevelId();
    EXPECT_EQ(lvl->CurLevelId(), c.level) << "there is nowhere to move on to";
  }
  EXPECT_FALSE(GameDataMgr::Instance()->PlayerData().UnLockLevel->ContainsKey("5"));
}

TEST(LevelProgress, PlayerFallsBackToTheTaggedCatAndAsksAgainWhileThereIsNone) {
  ThreeLevels levels;
  LevelDataMgr* lvl = LevelDataMgr::Instance();
  EXPECT_EQ(lvl->Player(), nullptr);
  eng::SceneObject* cat = eng::World::Get().CreateObject("Cat");
  cat->setTag("Player");
  PlayerObject* po = cat->AddComponent<PlayerObject>();
  EXPECT_EQ(lvl->Player(), po) << "found by tag before it registered itself";
  eng::World::Get().Destroy(cat);
  EXPECT_EQ(lvl->Player(), nullptr);
  eng::SceneObject* next = eng::World::Get().CreateObject("Cat2");
  next->setTag("Player");
  PlayerObject* po2 = next->AddComponent<PlayerObject>();
  lvl->Clear();
  EXPECT_EQ(lvl->Player(), po2);
  lvl->SetPlayer(po);  // a dead registration is ignored
  EXPECT_EQ(lvl->Player(), po2);
}
