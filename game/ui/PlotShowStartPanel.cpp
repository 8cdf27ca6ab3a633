/*
 * Leaves the opening story: it marks the story as seen, selects level 0 and loads that level with
 * its title card, or the menu scene if level 0 cannot be used. On both ways the panel is hidden by
 * the callback handed to the load.
 */
#include "ui/PlotShowStartPanel.hpp"

#include "engine/log/Log.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "others/StartLevel.hpp"

[[maybe_unused]] static const bool registered =
    PlotShowPanel::Fields(eng::ComponentDef<PlotShowStartPanel>("PlotShowStartPanel"));

void PlotShowStartPanel::Excute() {
  GameDataMgr* data = GameDataMgr::Instance();
  data->HaveBeenPlot();
  LevelDataMgr::Instance()->SetLevelId(0);
  const SceneInfo* info = data->sceneInfoDic.Find(0);
  // An entry without a Name is treated like a missing one, since *info is passed on for loading
  // below.
  if (!info || !info->Name) {
    // Without a tutorial in the table the player would be stuck on the last page.
    eng::LogError("PlotShowStartPanel: the level table has no level 0; going to the menu");
    SceneMgr::Instance()->LoadScene("MenuScene", [] { UIMgr::Instance()->HidePanel<PlotShowStartPanel>(); });
    return;
  }
  LoadLevelWithCard(*info, [] { UIMgr::Instance()->HidePanel<PlotShowStartPanel>(); });
}
