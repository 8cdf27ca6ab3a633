#include "ui/GameOverPanel.hpp"

#include <algorithm>
#include <cmath>

#include "data/SceneInfo.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/StartLevel.hpp"
#include "ui/CardInputDelay.hpp"
#include "ui/GamePanel.hpp"
#include "ui/MenuPanel.hpp"
#include "ui/ResultLook.hpp"
#include "ui/TextFit.hpp"

URGE_COMPONENT(GameOverPanel);

namespace {

// Drops the fraction. A level table with a zero maximum makes the spent value NaN or infinite,
// which has no integer: it reads 0 then, and huge values stop at the int range.
int wholeSpent(float spent) {
  if (!std::isfinite(spent)) return 0;
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::clamp(spent, -kMax, kMax));
}

}  // namespace

void GameOverPanel::ShowMe() {
  txtDp = GetControl<eng::TextLabel>("txtDp");
  txtTime = GetControl<eng::TextLabel>("txtTime");
  txtOverDp = GetControl<eng::TextLabel>("txtOverDp");
  btnNext = GetControl<eng::Button>("btnNext");
  btnReStart = GetControl<eng::Button>("btnReStart");
  if (auto* delay = GetComponent<CardInputDelay>()) delay->Arm();
  eng::Time::setTimeScale(0);
}

void GameOverPanel::HideMe() { eng::Time::setTimeScale(1); }

void GameOverPanel::UpdateInfo(bool IsWin) {
  LevelDataMgr* levels = LevelDataMgr::Instance();
  const SceneInfo* info = levels->CurSceneInfo();
  PlayerObject* player = levels->Player();
  if (!info) return;
  float spent = (player ? player->CurValueProcess() : 0) * info->ShiYiValue;
  if (txtTime) txtTime->text = eng::texts::Format("柿意值消耗:{0}", {std::to_string(wholeSpent(spent))});
  if (txtDp) txtDp->text = info->Dp.value_or("");
  if (txtOverDp) {
    txtOverDp->text = (IsWin ? info->WinDp : info->FailDp).value_or("");
    // Broken into its lines now, so the card shows them so from its first frame.
    if (auto* fit = txtOverDp->GetComponent<TextFit>()) fit->Fit();
  }
  if (auto* look = GetComponent<ResultLook>()) look->Show(IsWin);
  bool next = IsWin && NextLevel();
  if (btnReStart) btnReStart->object().SetActive(!next);
  if (btnNext) btnNext->object().SetActive(next);
}

const SceneInfo* GameOverPanel::NextLevel() const {
  const SceneInfo* next = LevelDataMgr::Instance()->NextSceneInfo();
  return next && HasLevelScene(*next) ? next : nullptr;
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
    // A broken next level leaves the current one as it was (the view offers a restart then).
    if (!NextLevel()) return;
    levels->ChangeNextLevelId();
    StartLevel(*levels->CurSceneInfo());
  }
}
