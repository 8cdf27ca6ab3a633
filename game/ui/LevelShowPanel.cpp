/*
 * Fills the title card from the current level's data, and swaps the card for the HUD when AnimOver
 * is called through its registered name. ShowMe fetches the labels, so an UpdateInfo before the
 * first show writes nothing.
 */
#include "ui/LevelShowPanel.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/text/TextSet.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "ui/GamePanel.hpp"

URGE_COMPONENT(LevelShowPanel).Method("AnimOver", &LevelShowPanel::AnimOver);

void LevelShowPanel::ShowMe() {
  txtLevel = GetControl<eng::TextLabel>("txtLevel");
  txtTitle = GetControl<eng::TextLabel>("txtTitle");
  // The show animation plays from its start at every show, so AnimOver follows every show.
  if (auto* anim = GetComponent<eng::Animator>()) anim->Play("Show");
}

void LevelShowPanel::UpdateInfo() {
  const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
  if (!info) return;
  // Id 0 has a name of its own; id 3 gives "第3难".
  if (txtLevel) txtLevel->text = info->Id == 0 ? "初始地" : eng::texts::Format("第{0}难", {std::to_string(info->Id)});
  if (txtTitle) txtTitle->text = info->Dp.value_or("");
}

void LevelShowPanel::AnimOver() {
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Middle);
  UIMgr::Instance()->HidePanel<LevelShowPanel>();
}
