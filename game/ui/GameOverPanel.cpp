#include "ui/GameOverPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/StartLevel.hpp"
#include "ui/GamePanel.hpp"
#include "ui/MenuPanel.hpp"

URGE_COMPONENT(GameOverPanel);

void GameOverPanel::ShowMe() {
  txtDp = GetControl<eng::TextLabel>("txtDp");
  txtTime = GetControl<eng::TextLabel>("txtTime");
  txtOverDp = GetControl<eng::TextLabel>("txtOverDp");
  btnNext = GetControl<eng::Button>("btnNext");
  btnReStart = GetControl<eng::Button>("btnReStart");
  eng::Time::setTimeScale(0);
}

void GameOverPanel::HideMe() { eng::Time::setTimeScale(1); }

void GameOverPanel::UpdateInfo(bool IsWin) {
  LevelDataMgr* levels = LevelDataMgr::Instance();
  const SceneInfo* info = levels->CurSceneInfo();
  PlayerObject* player = levels->Player();
  if (!info) return;
  float spent = (player ? player->CurValueProcess() : 0) * info->ShiYiValue;
  if (txtTime) txtTime->text = "柿意值消耗:" + std::to_string(static_cast<int>(spent));
  if (txtDp) txtDp->text = info->Dp.value_or("");
  if (txtOverDp) txtOverDp->text = (IsWin ? info->WinDp : info->FailDp).value_or("");
  bool hasNext = levels->CheckIsHaveNextLevel();
  if (btnReStart) btnReStart->object().SetActive(!IsWin || !hasNext);
  if (btnNext) btnNext->object().SetActive(IsWin && hasNext);
}

void GameOverPanel::StartLevel(const SceneInfo& info) {
  LoadLevelWithCard(info, [] {
    // The new scene's cat is found afresh.
    LevelDataMgr::Instance()->Clear(true);
    UIMgr::Instance()->HidePanel<GameOverPanel>(false);
  });
}

void GameOverPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  LevelDataMgr* levels = LevelDataMgr::Instance();
  if (btnName == "btnReturn") {
    UIMgr::Instance()->HidePanel<GamePanel>(false);
    UIMgr::Instance()->HidePanel<GameOverPanel>(false);
    SceneMgr::Instance()->LoadScene("MenuScene", [] {
      UIMgr::Instance()->ShowPanel<MenuPanel>(E_UILayer::Middle, {}, false);
      LevelDataMgr::Instance()->Clear();
    });
  } else if (btnName == "btnReStart") {
    if (const SceneInfo* info = levels->CurSceneInfo()) StartLevel(*info);
  } else if (btnName == "btnNext") {
    levels->ChangeNextLevelId();
    if (const SceneInfo* info = levels->CurSceneInfo()) StartLevel(*info);
  }
}
