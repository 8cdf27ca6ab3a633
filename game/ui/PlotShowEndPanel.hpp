#pragma once
// The closing story, after the last level has been won: it plays the ending music, and
// leaving it returns to the menu.
#include "ui/PlotShowPanel.hpp"

class PlotShowEndPanel : public PlotShowPanel {
 protected:
  void OnShow() override;
  void Excute() override;
};
