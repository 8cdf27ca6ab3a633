#include "others/LevelButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/LevelShowPanel.hpp"

URGE_COMPONENT(LevelButton)
    .Field("txt", &LevelButton::txt)
    .Field("btn", &LevelButton::btn)
    .Field("lockIcon", &LevelButton::lockIcon);

void LevelButton::Init(int levelId) {
  id = levelId;
  IsCanEnter = true;
  std::string caption = "教程";
  if (id != 0) {
    const auto& unlock = GameDataMgr::Instance()->PlayerData().UnLockLevel;
    const bool* open = unlock ? unlock->Find(std::to_string(id)) : nullptr;
    IsCanEnter = open && *open;
    caption = IsCanEnter ? std::to_string(id) : "未解锁";
  }
  if (eng::TextLabel* label = txt.get()) label->text = caption;
  if (eng::SceneObject* lock = lockIcon.get()) lock->SetActive(!IsCanEnter);
  if (eng::Button* b = btn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { Enter(); });
  }
}

void LevelButton::Enter() {
  if (!IsCanEnter) {
    eng::Log("提示未解锁");
    return;
  }
  const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(id);
  if (!info) return;
  std::string name = info->Name.value_or("");
  eng::Log("进入关卡" + name);
  LevelDataMgr::Instance()->SetLevelId(id);
  std::string music = info->MusicRes.value_or("");
  SceneMgr::Instance()->LoadScene(name, [music] {
    UIMgr::Instance()->HidePanel<LevelChoosePanel>();
    UIMgr::Instance()->ShowPanel<LevelShowPanel>(E_UILayer::Top, [music](LevelShowPanel* card) {
      card->UpdateInfo();
      MusicMgr::Instance()->PlayBKMusic(music);
    });
  });
}
