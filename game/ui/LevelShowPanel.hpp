#pragma once
// The title card over a level that has just loaded; its show animation ends in AnimOver,
// which brings up the HUD.
#include "engine/ui/TextLabel.hpp"
#include "framework/ui/BasePanel.hpp"

class LevelShowPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override {}
  void UpdateInfo();
  void AnimOver();

 private:
  eng::TextLabel* txtTitle = nullptr;
  eng::TextLabel* txtLevel = nullptr;
};
