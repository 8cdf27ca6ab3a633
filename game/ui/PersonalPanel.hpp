#pragma once
// The credits page, reached from the settings.
#include "framework/ui/BasePanel.hpp"

class PersonalPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}

 protected:
  void ClickBtn(const std::string& btnName) override;
};
