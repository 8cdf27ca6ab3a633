/*
 * Rebuilds the level list from the level table at each show and leads back to the menu. ShowMe
 * runs UpdateInfo, which clears the old buttons, makes one from the template under content for
 * each table entry and hands it the level's id. ClickBtn swaps this panel for the menu on
 * btnReturn.
 */
#include "ui/LevelChoosePanel.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "others/LevelButton.hpp"
#include "ui/MenuPanel.hpp"

URGE_COMPONENT(LevelChoosePanel).Field("content", &LevelChoosePanel::content);

void LevelChoosePanel::UpdateInfo() {
  // The list holds just the buttons made below, so other children of content are left alone, and a
  // second show does not double the buttons.
  for (size_t i = levBtnObjList.size(); i-- > 0;) eng::World::Get().Destroy(levBtnObjList[i].get());
  levBtnObjList.clear();
  auto tpl = eng::Assets::Load<eng::Template>("UI/LevelBtnObj");
  eng::SceneObject* parent = content.get();
  if (!tpl || !parent) {
    eng::LogError("LevelChoosePanel: the level button template or the button container is missing");
    return;
  }
  for (const auto& [id, info] : GameDataMgr::Instance()->sceneInfoDic) {
    eng::SceneObject* copy = eng::Instantiate(*tpl, &parent->transform());
    if (!copy) continue;
    if (LevelButton* button = copy->GetComponent<LevelButton>()) button->Init(id);
    levBtnObjList.emplace_back(copy);
  }
}

void LevelChoosePanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "btnReturn") {
    UIMgr::Instance()->HidePanel<LevelChoosePanel>();
    UIMgr::Instance()->ShowPanel<MenuPanel>(E_UILayer::Middle);
  }
}
