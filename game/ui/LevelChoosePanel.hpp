#pragma once
// The level list: one button per level of the table, locked levels marked and refused.
#include <vector>

#include "engine/core/Ref.hpp"
#include "framework/ui/BasePanel.hpp"

class LevelChoosePanel : public BasePanel {
 public:
  eng::Ref<eng::SceneObject> content;  // receives the level buttons

  void ShowMe() override { UpdateInfo(); }
  void HideMe() override {}

 protected:
  void ClickBtn(const std::string& btnName) override;

 private:
  void UpdateInfo();
  std::vector<eng::Ref<eng::SceneObject>> levBtnObjList;
};
