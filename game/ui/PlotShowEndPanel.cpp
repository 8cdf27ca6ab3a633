#include "ui/PlotShowEndPanel.hpp"

#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"

[[maybe_unused]] static const bool registered = PlotShowPanel::Fields(eng::ComponentDef<PlotShowEndPanel>("PlotShowEndPanel"));

void PlotShowEndPanel::OnShow() { MusicMgr::Instance()->PlayBKMusic("EndMusic"); }

void PlotShowEndPanel::Excute() {
  // The menu scene's own start shows the menu and its music.
  SceneMgr::Instance()->LoadScene("MenuScene", [] { UIMgr::Instance()->HidePanel<PlotShowEndPanel>(); });
}
