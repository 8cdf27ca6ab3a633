/*
 * Checks that a level can be entered, loads its scene and brings up the title card, or falls back
 * to the menu when a level scene fails to load. SceneProblem holds the one scene check, which
 * HasLevelScene logs and LevelEntryProblem returns as text. EnterLevel runs its checks before it
 * changes any state, then hands over to LoadLevelWithCard.
 */
#include "others/StartLevel.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "ui/GamePanel.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/LevelShowPanel.hpp"

void LoadLevelWithCard(const SceneInfo& info, const Action<>& beforeCard) {
  // Taken now: the callbacks outlive this call.
  std::string music = info.MusicRes.value_or("");
  // The order inside the callback matters: the opener's panels go first, then the card is shown
  // and filled, and the music starts last.
  SceneMgr::Instance()->LoadScene(info.Name.value_or(""), [music, beforeCard] {
    if (beforeCard) beforeCard();
    UIMgr::Instance()->ShowPanel<LevelShowPanel>(E_UILayer::Top, [music](LevelShowPanel* card) {
      card->UpdateInfo();
      MusicMgr::Instance()->PlayBKMusic(music);
    });
  });
}

namespace {

// Empty when the level names a scene of the game.
std::string SceneProblem(const SceneInfo& info) {
  // A missing name is treated like an empty one, so both are reported as a problem.
  std::string name = info.Name.value_or("");
  if (!name.empty() && eng::World::Get().SceneExists(name)) return {};
  return "level " + std::to_string(info.Id) + ": its scene '" + name + "' is not among the game's scenes";
}

}  // namespace

bool HasLevelScene(const SceneInfo& info) {
  std::string problem = SceneProblem(info);
  if (!problem.empty()) eng::LogError(problem);
  return problem.empty();
}

std::string LevelEntryProblem(int levelId) {
  const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(levelId);
  if (!info) return "level " + std::to_string(levelId) + " is not in the level table";
  return SceneProblem(*info);
}

bool EnterLevel(int levelId) {
  const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(levelId);
  // A row without a scene name is refused here too, which makes reading *info->Name below valid.
  if (!info || !info->Name) {
    eng::LogError("level " + std::to_string(levelId) + " is not in the level table");
    return false;
  }
  eng::Log("进入关卡" + *info->Name);
  if (!HasLevelScene(*info)) return false;
  // Set only after both checks, so a refused entry leaves the current level as it was.
  LevelDataMgr::Instance()->SetLevelId(levelId);
  LoadLevelWithCard(*info, [] { UIMgr::Instance()->HidePanel<LevelChoosePanel>(); });
  return true;
}

void ReturnToMenuFromBrokenLevel(const std::string& sceneName) {
  const auto& levels = GameDataMgr::Instance()->sceneInfoDic;
  // Acts only on scenes the level table names; rows without a name match nothing. The menu scene,
  // if not in the table, therefore cannot send the game round in a loop here.
  if (std::none_of(levels.begin(), levels.end(), [&](const auto& entry) { return entry.second.Name == sceneName; })) return;
  eng::LogError("level scene " + sceneName + " could not be loaded; back to the menu");
  UIMgr::Instance()->HidePanel<LevelShowPanel>();
  UIMgr::Instance()->HidePanel<GamePanel>();
  // Needs no callback, as Main shows the menu panel when the menu scene starts.
  SceneMgr::Instance()->LoadScene("MenuScene", {});
}
