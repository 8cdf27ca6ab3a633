#pragma once
// The opening story, on the very first run; leaving it marks it as seen and starts the
// tutorial level with its title card.
#include "ui/PlotShowPanel.hpp"

class PlotShowStartPanel : public PlotShowPanel {
 protected:
  void Excute() override;
};
