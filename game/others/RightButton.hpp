#pragma once
// The walk-right control: press and hold send (1, 0), release sends (0, 0).
#include "others/SpecialUICallBack.hpp"

class RightButton : public SpecialUICallBack {
 public:
  void ButtonPressCallBack() override;
  void ButtonReleseCallBack() override;
  void ButtonHoldCallBack() override;
};
