#pragma once
// The main menu: the level list and the settings.
#include "framework/ui/BasePanel.hpp"

class MenuPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}

 protected:
  void ClickBtn(const std::string& btnName) override;
};
