#include "objects/items/EndToiletObject.hpp"

#include "engine/log/Log.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "ui/GameOverPanel.hpp"
#include "ui/GamePanel.hpp"
#include "ui/PlotShowEndPanel.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<EndToiletObject>("EndToiletObject");

void EndToiletObject::ExcuteEffect(BaseObject* obj) {
  // A cat whose meter is already full has lost; sliding into the goal while it falls must
  // not report a win as well.
  if (auto* player = dynamic_cast<PlayerObject*>(obj); player && player->IsDead) return;
  eng::Log("游戏胜利，调出胜利面板");
  MusicMgr::Instance()->PlaySound("胜利", false, false);
  if (LevelDataMgr::Instance()->CheckAndUnlockNextLevel()) {
    UIMgr::Instance()->ShowPanel<GameOverPanel>(
        E_UILayer::Top, [](GameOverPanel* panel) { panel->UpdateInfo(true); }, false);
    return;
  }
  eng::Log("没有下一关应当跳转场景");
  UIMgr::Instance()->HidePanel<GamePanel>(false);
  SceneMgr::Instance()->LoadScene("Plot", [] { UIMgr::Instance()->ShowPanel<PlotShowEndPanel>(E_UILayer::System, {}, false); });
}
